/*
 * Paints labelled vertical lines and labelled rings over a plot, and finds the line near a pixel
 * position. Both painters map data values through the axis mappings, skip what falls outside the
 * plot area, and restore the painter's state at the end. Items are painted in list order, so later
 * ones cover earlier ones, an order markerLineNear() follows too.
 */
#include "marker_lines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr int kLabelPadding = 2;
constexpr int kDotRadius = 4;

QRect labelBox(const QFontMetrics& metrics, const QString& label)
{
    // The height comes from the font, not the text, so all labels drawn with one font are equally
    // tall.
    const QRect text = metrics.boundingRect(label);
    return QRect(0, 0, text.width() + 2 * kLabelPadding, metrics.height());
}

void paintLabel(QPainter& painter, const QRect& box, const QColor& color, const QString& label)
{
    painter.fillRect(box, color);
    // Dark text on light colours, white on the rest.
    painter.setPen(color.lightnessF() > 0.6 ? Qt::black : Qt::white);
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace

void paintMarkerLines(QPainter& painter, const QRect& plotArea, const AxisMapping& x,
                      const std::vector<MarkerLine>& lines)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.save();
    for (const MarkerLine& line : lines) {
        const double pixel = x.toPixel(line.x);
        // Written as a negated test so that a NaN pixel is skipped too. The frame's own columns
        // are excluded: an area from 50 to 449 accepts 51 to 448.
        if (!(pixel >= plotArea.left() + 1 && pixel <= plotArea.right() - 1))
            continue;
        const int column = x.toImage(line.x);
        painter.setPen(QPen(line.color, 1));
        painter.drawLine(column, plotArea.top() + 1, column, plotArea.bottom() - 1);
        QRect box = labelBox(metrics, line.label);
        box.moveTop(plotArea.top() + 1);
        // Centred on the line, then pushed inside the frame: with right() 449 and a box 40 wide,
        // left is at most 409 and the box ends at 448. The left limit is applied last, so it wins
        // when the box is too wide to fit.
        box.moveLeft(std::max(plotArea.left() + 1, std::min(column - box.width() / 2, plotArea.right() - box.width())));
        paintLabel(painter, box, line.color, line.label);
    }
    painter.restore();
}

void paintMarkerDots(QPainter& painter, const QRect& plotArea, const AxisMapping& x, const AxisMapping& y,
                     const std::vector<MarkerDot>& dots)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.save();
    // Keeps rings and labels near an edge from painting over the frame.
    painter.setClipRect(plotArea.adjusted(1, 1, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const MarkerDot& dot : dots) {
        const QPointF centre(x.toPixel(dot.at.x()), y.toPixel(dot.at.y()));
        if (!plotArea.contains(centre.toPoint()))
            continue;
        painter.setPen(QPen(dot.color, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
        QRect box = labelBox(metrics, dot.label);
        box.moveBottomLeft(QPoint(int(centre.x()) + kDotRadius, int(centre.y()) - kDotRadius));
        paintLabel(painter, box, dot.color, dot.label);
    }
    painter.restore();
}

std::optional<std::size_t> markerLineNear(const std::vector<MarkerLine>& lines, const AxisMapping& x,
                                          double pixelX, double tolerance)
{
    std::optional<std::size_t> nearest;
    double nearestDistance = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Measured from the whole-pixel column that paintMarkerLines() draws, not from the exact
        // position.
        const double distance = std::abs(x.toImage(lines[i].x) - pixelX);
        // With lines at 100 and 104 and pixelX 102, both distances are 2 and `<=` lets the second
        // win.
        if (distance <= tolerance && (!nearest || distance <= nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace chart
