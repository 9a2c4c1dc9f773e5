/*
 * Draws the chart and the legend at their window positions on white, into a caller's painter, an
 * image or an SVG. Every drawing call ends in the private paint(), which works in the window's
 * coordinates. The chart's paintedWhole() tells about the painting just done, so toImage(),
 * writeSvg() and paintForPaper() ask it afterwards and fail when curves are missing; plain paint()
 * leaves that check to its caller.
 */
#include "app/picture/chart_picture.h"

#include "chart/chart.h"

#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace app {

namespace {

constexpr double metresPerInch = 0.0254;

} // namespace

ChartPicture::ChartPicture(QWidget& window, chart::TChart& chart, QWidget& legend, const QSize& size)
    : m_window(window), m_chart(chart), m_legend(legend), m_size(size)
{
}

QSize ChartPicture::size() const
{
    if (m_size.isValid())
        return m_size;
    // The space above the chart is repeated below it: a chart at y 10 and 600 high has bottom()
    // 609, giving 609 + 1 + 10 = 620, unless the window is shorter.
    const QRect chart = m_chart.geometry();
    return {m_window.width(), std::min(m_window.height(), chart.bottom() + 1 + chart.top())};
}

void ChartPicture::paint(QPainter& painter)
{
    paint(painter, std::nullopt);
}

void ChartPicture::paintForPaper(QPainter& painter)
{
    paint(painter, chart::CurveOutline());
    if (!m_chart.paintedWhole())
        throw std::runtime_error("not enough memory to draw the curves");
}

int ChartPicture::resolution() const
{
    return m_chart.logicalDpiY();
}

void ChartPicture::paint(QPainter& painter, const std::optional<chart::CurveOutline>& paleCurveOutline)
{
    painter.fillRect(QRect(QPoint(), size()), Qt::white);
    painter.save();
    // Moves the origin for the chart alone; it must be restored before the legend, whose offset is
    // measured from the window's corner.
    painter.translate(m_chart.mapTo(&m_window, QPoint()));
    m_chart.paint(painter, paleCurveOutline);
    painter.restore();
    m_legend.render(&painter, m_legend.mapTo(&m_window, QPoint()));
}

QImage ChartPicture::toImage()
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Text takes its pixel size from the target's resolution: the window's.
    image.setDotsPerMeterX(static_cast<int>(std::lround(m_chart.logicalDpiX() / metresPerInch)));
    // At 96 dots per inch, 96 / 0.0254 rounds to 3780 dots per metre.
    image.setDotsPerMeterY(static_cast<int>(std::lround(m_chart.logicalDpiY() / metresPerInch)));
    QPainter painter(&image);
    paint(painter);
    painter.end();
    // A picture without its curves would be shared as if it were whole.
    return m_chart.paintedWhole() ? image : QImage();
}

void ChartPicture::writeSvg(QIODevice& device)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(), size()));
    generator.setResolution(m_chart.logicalDpiY());
    generator.setTitle(m_window.windowTitle());
    QPainter painter(&generator);
    paint(painter);
    // Output may already have reached the device when this throws, so the caller has to discard
    // it.
    if (!m_chart.paintedWhole())
        throw std::runtime_error("not enough memory to draw the curves");
}

} // namespace app
