#include "smith_grid.h"

#include "axis_ticks.h"
#include "circle_arcs.h"
#include "polyline_clip.h"

#include <cmath>

namespace chart {

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kResistances[] = {0.2, 0.5, 1.0, 2.0, 5.0};
const double kReactances[] = {0.2, 0.5, 1.0, 2.0, 5.0};

// Where an impedance r + jx lands in the plane: (z - 1) / (z + 1).
QPointF reflectionOf(double r, double x)
{
    const double denominator = (r + 1) * (r + 1) + x * x;
    return QPointF((r * r + x * x - 1) / denominator, 2 * x / denominator);
}

QString reactanceLabel(double x)
{
    return (x < 0 ? QStringLiteral("-j") : QStringLiteral("j")) + formatTickLabel(std::abs(x));
}

// The constant-reactance circle through (1, 0) around (1, 1/x), from there to
// the rim: the angles, seen from its centre, of the part inside the rim.
void appendReactanceArc(double reactance, const AxisMapping& x, const AxisMapping& y, const QRectF& clip,
                        Polylines& out)
{
    const Circle circle{1.0, 1.0 / reactance, 1.0 / std::abs(reactance)};
    const QPointF rim = reflectionOf(0.0, reactance);
    double atRim = std::atan2(rim.y() - circle.centreY, rim.x() - circle.centreX);
    // Inside the rim the circle lies left of its centre: half a turn from
    // straight up to straight down.
    if (atRim < kPi / 2)
        atRim += 2 * kPi;
    if (reactance > 0)
        appendVisibleArc(circle, atRim, 3 * kPi / 2, x, y, clip, out);
    else
        appendVisibleArc(circle, kPi / 2, atRim, x, y, clip, out);
}

QPointF toPixels(const QPointF& point, const AxisMapping& x, const AxisMapping& y)
{
    return QPointF(x.toPixel(point.x()), y.toPixel(point.y()));
}

} // namespace

SmithGrid smithGrid(const AxisMapping& x, const AxisMapping& y, const QRectF& clip)
{
    SmithGrid grid;
    appendVisibleArc(Circle{0.0, 0.0, 1.0}, 0.0, 2 * kPi, x, y, clip, grid.outline);
    Polylines axis;
    axis.startLine();
    axis.append(toPixels(QPointF(-1.0, 0.0), x, y));
    axis.append(toPixels(QPointF(1.0, 0.0), x, y));
    clipPolylines(axis, clip, grid.outline);

    const QPointF upRight = QPointF(1.0, -1.0) / std::sqrt(2.0);
    grid.labels.push_back({toPixels(QPointF(-1.0, 0.0), x, y), upRight, formatTickLabel(0.0)});
    for (double r : kResistances) {
        const double radius = 1.0 / (r + 1.0);
        appendVisibleArc(Circle{1.0 - radius, 0.0, radius}, 0.0, 2 * kPi, x, y, clip, grid.lines);
        grid.labels.push_back({toPixels(reflectionOf(r, 0.0), x, y), upRight, formatTickLabel(r)});
    }
    for (double magnitude : kReactances) {
        for (double reactance : {magnitude, -magnitude}) {
            appendReactanceArc(reactance, x, y, clip, grid.lines);
            const QPointF rim = reflectionOf(0.0, reactance);
            // Pixels run down where the plane runs up.
            grid.labels.push_back({toPixels(rim, x, y), QPointF(rim.x(), -rim.y()), reactanceLabel(reactance)});
        }
    }
    return grid;
}

std::vector<QString> smithRimLabels()
{
    std::vector<QString> labels;
    for (double magnitude : kReactances) {
        labels.push_back(reactanceLabel(magnitude));
        labels.push_back(reactanceLabel(-magnitude));
    }
    return labels;
}

} // namespace chart
