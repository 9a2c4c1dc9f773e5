/*
 * Draws a Smith chart in two stages, so that curves can be painted between them. paintSmithChart
 * strokes the grid, the outline and the dashed circles and collects the labels without drawing
 * them; paintSmithLabels takes that list afterwards and writes it on top. Both work in pixels, the
 * mappings having placed the anchors already, and the room kept around the rim rests on the same
 * gap as the label boxes.
 */
#include "smith_painting.h"

#include "circle_arcs.h"
#include "line_stroking.h"
#include "smith_grid.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLabelGap = 3;

// Mixes each channel by inkShare, 1 giving the ink and 0 the paper: black on white at 0.6 gives
// 255 * 0.4 = 102. The result is opaque, as alpha is not carried over.
QColor blend(const QColor& ink, const QColor& paper, double inkShare)
{
    const auto mix = [inkShare](int a, int b) {
        return static_cast<int>(std::lround(a * inkShare + b * (1 - inkShare)));
    };
    return QColor(mix(ink.red(), paper.red()), mix(ink.green(), paper.green()), mix(ink.blue(), paper.blue()));
}

// The label's box beside its anchor, clear of it by the gap, towards its
// direction.
QRectF labelBox(const PlaneLabel& label, const QFontMetrics& metrics)
{
    const QSizeF size(metrics.horizontalAdvance(label.text), metrics.height());
    // Half the box's extent along the direction is added to the gap. For a label 20 wide going
    // straight right, the centre lies 3 + 10 = 13 from the anchor, which leaves the near edge 3
    // away.
    const double reach = kLabelGap + std::abs(label.outwards.x()) * size.width() / 2
                         + std::abs(label.outwards.y()) * size.height() / 2;
    const QPointF centre = label.anchor + label.outwards * reach;
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

std::vector<PlaneLabel> paintSmithChart(QPainter& painter, const AxisMapping& x, const AxisMapping& y,
                                        const QRect& interior, const std::vector<CentredCircle>& circles,
                                        const QColor& textColor, const QColor& backColor)
{
    // A pixel beyond the inside, so that no line ends short of the frame.
    const QRectF clip = QRectF(interior).adjusted(-1, -1, 1, 1);
    const SmithGrid grid = smithGrid(x, y, clip);
    strokeLines(painter, grid.lines, QPen(blend(textColor, backColor, 0.3), 1));
    strokeLines(painter, grid.outline, QPen(textColor, 1));

    const QPen dashed(blend(textColor, backColor, 0.6), 1, Qt::DashLine);
    for (const CentredCircle& circle : circles) {
        Polylines lines;
        // Fresh for each circle, so its dashes are measured from its own start and not from the
        // end of the circle before.
        LineLengths lengths;
        appendVisibleArc(Circle{0.0, 0.0, circle.radius}, 0.0, 2 * kPi, x, y, clip, lines, &lengths);
        strokeLines(painter, lines, dashed, &lengths.starts);
    }

    std::vector<PlaneLabel> labels = grid.labels;
    const QPointF downRight = QPointF(1.0, 1.0) / std::sqrt(2.0);
    // Appended after the grid's labels, so where boxes overlap, the circles' labels are painted
    // over them.
    for (const CentredCircle& circle : circles) {
        const double along = circle.radius / std::sqrt(2.0);
        // The point 45 degrees below the real axis, to the right: a radius of 1 gives 0.707 and
        // -0.707. The plane's y runs up and the pixels' down, so the matching direction in pixels
        // is (1, 1).
        labels.push_back({QPointF(x.toPixel(along), y.toPixel(-along)), downRight, circle.label});
    }
    return labels;
}

void paintSmithLabels(QPainter& painter, const std::vector<PlaneLabel>& labels, const QRect& interior,
                      const QColor& textColor, const QColor& backColor)
{
    const QFontMetrics metrics = painter.fontMetrics();
    QColor patch = backColor;
    patch.setAlphaF(0.75);
    painter.setPen(textColor);
    for (const PlaneLabel& label : labels) {
        // The anchor alone decides, rounded to a whole pixel; a box that reaches past the interior
        // is not cut here.
        if (!interior.contains(label.anchor.toPoint()))
            continue;
        const QRectF box = labelBox(label, metrics);
        painter.fillRect(box, patch);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }
}

int smithRimLabelRoom(const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& label : smithRimLabels())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Enough for a label that points straight sideways, the widest case in labelBox: the gap, then
    // the full width.
    return widest + kLabelGap;
}

} // namespace chart
