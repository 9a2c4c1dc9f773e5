/*
 * Moves the border between chart and legend to the width the user chose, and lets an undrawn
 * handle on that border be dragged. A drag moves nothing itself: it turns the pointer's place into
 * a width at 96 dpi and hands that to the LegendWidth, whose change makes the main window lay out
 * again and call apply(). apply() starts from the designed placing, so the anchored layout has to
 * run before each call.
 */
#include "app/window/legend_split.h"

#include "app/common/command_guard.h"
#include "app/legend/legend_width.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// In 120-dpi design pixels.
constexpr double handleWidth = 7.0;
constexpr double narrowestChart = 250.0;
// The ratio of the two is 1.25: with a factor of 1.0 a setting of 144 becomes 180 pixels.
constexpr double designDpi = 120.0;
constexpr double settingDpi = 96.0;

} // namespace

LegendSplit::LegendSplit(QWidget& window, QWidget& chart, QWidget& legend, LegendWidth& width, double designFactor)
    : QObject(&window)
    , m_window(window)
    , m_chart(chart)
    , m_legend(legend)
    , m_width(width)
    , m_factor(designFactor)
    , m_handle(new QWidget(&window))
{
    // It draws nothing, so the window looks as designed; pictures leave it out.
    m_handle->setObjectName(QStringLiteral("legendSplitter"));
    m_handle->setCursor(Qt::SplitHCursor);
    m_handle->setToolTip(QStringLiteral("Drag to widen or narrow the legend; a double click gives it its first width"));
    m_handle->installEventFilter(this);
    m_handle->show();
}

int LegendSplit::deviceWidth(int widthAt96Dpi) const
{
    return static_cast<int>(std::lround(widthAt96Dpi * m_factor * designDpi / settingDpi));
}

int LegendSplit::widthAt96Dpi(int deviceWidth) const
{
    return static_cast<int>(std::lround(deviceWidth * settingDpi / (m_factor * designDpi)));
}

int LegendSplit::widestNow() const
{
    // apply() moves neither the legend's right edge nor the gap, so the limit is the same before
    // and after it. With the chart at 8, the right edge at 1396, no gap and a factor of 1.0 it is
    // 1396 - 8 - 250 = 1138.
    const int right = m_legend.x() + m_legend.width();
    const int gap = m_legend.x() - (m_chart.x() + m_chart.width());
    const int chartRoom = static_cast<int>(std::lround(narrowestChart * m_factor));
    // A window too narrow for that keeps at least the designed width.
    return std::max(m_designedWidth, right - gap - m_chart.x() - chartRoom);
}

void LegendSplit::apply()
{
    m_designedWidth = m_legend.width();
    const int wanted = std::min(deviceWidth(m_width.width()), widestNow());
    // Negative for a legend narrower than designed: the chart then grows by as much.
    const int moved = wanted - m_designedWidth;
    m_legend.setGeometry(m_legend.x() - moved, m_legend.y(), wanted, m_legend.height());
    m_chart.resize(m_chart.width() - moved, m_chart.height());
    const int across = std::max(3, static_cast<int>(std::lround(handleWidth * m_factor)));
    // Over the chart's right margin, the border and the legend's frame.
    m_handle->setGeometry(m_legend.x() - across / 2 - 1, m_legend.y(), across, m_legend.height());
    m_handle->raise();
}

bool LegendSplit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_handle)
        return false;
    return guardedEvent(&m_window, false, [&] { return handleEvent(event); });
}

bool LegendSplit::handleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        // Measured in the window, since the handle itself moves during the drag. Keeping the grip
        // stops the border from jumping to the pointer.
        m_grip = m_window.mapFromGlobal(mouse->globalPosition().toPoint()).x() - m_legend.x();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int left = m_window.mapFromGlobal(mouse->globalPosition().toPoint()).x() - m_grip;
        const int shown = std::clamp(m_legend.x() + m_legend.width() - left, deviceWidth(LegendWidth::narrowest),
                                     widestNow());
        m_width.choose(widthAt96Dpi(shown));
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press as a double click, so no drag starts from it.
        m_dragging = false;
        m_width.choose(LegendWidth::designed);
        return true;
    default:
        return false;
    }
}

} // namespace app
