#include "circle_arcs.h"

#include "axis_range.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSagitta = 0.2; // pixels between a chord and its arc
constexpr double kMaxSegments = 20000.0;

struct AngleRange {
    double lo;
    double hi;
};

// The angles, seen from the circle's centre, under which the box lies; the
// whole turn, as `whole`, when the centre is inside it. Empty (lo > hi) when
// the circle passes wholly inside or wholly outside the box.
AngleRange anglesOfBox(const Circle& circle, const Interval& x, const Interval& y, double slack,
                       const AngleRange& whole)
{
    const double nearX = std::clamp(circle.centreX, x.lo, x.hi) - circle.centreX;
    const double nearY = std::clamp(circle.centreY, y.lo, y.hi) - circle.centreY;
    double farthest = 0.0;
    const double cornerX[2] = {x.lo - circle.centreX, x.hi - circle.centreX};
    const double cornerY[2] = {y.lo - circle.centreY, y.hi - circle.centreY};
    for (double cx : cornerX) {
        for (double cy : cornerY)
            farthest = std::max(farthest, std::hypot(cx, cy));
    }
    if (circle.radius + slack < std::hypot(nearX, nearY) || circle.radius - slack > farthest)
        return {1.0, 0.0};
    if (nearX == 0.0 && nearY == 0.0)
        return whole;
    // Outside the box the centre sees it under less than half a turn, so the
    // corners' angles around the direction of the box's nearest point give
    // the range without a wrap.
    const double towards = std::atan2(nearY, nearX);
    AngleRange range{INFINITY, -INFINITY};
    for (double cx : cornerX) {
        for (double cy : cornerY) {
            const double turn = std::remainder(std::atan2(cy, cx) - towards, 2 * kPi);
            range.lo = std::min(range.lo, turn);
            range.hi = std::max(range.hi, turn);
        }
    }
    return {towards + range.lo, towards + range.hi};
}

void appendSampled(const Circle& circle, double from, double to, const AxisMapping& x, const AxisMapping& y,
                   Polylines& lines)
{
    const double pixelRadius = circle.radius * std::abs(x.scale());
    // A chord of angle a leaves r (1 - cos(a / 2)), about r a^2 / 8, to the arc.
    const double step = std::sqrt(8.0 * kMaxSagitta / pixelRadius);
    const double segments = std::clamp(std::ceil((to - from) / step), 1.0, kMaxSegments);
    const int count = static_cast<int>(segments);
    lines.startLine();
    for (int i = 0; i <= count; ++i) {
        const double angle = i == count ? to : from + (to - from) * i / count;
        lines.append(QPointF(x.toPixel(circle.centreX + circle.radius * std::cos(angle)),
                             y.toPixel(circle.centreY + circle.radius * std::sin(angle))));
    }
}

} // namespace

void appendVisibleArc(const Circle& circle, double from, double to, const AxisMapping& x, const AxisMapping& y,
                      const QRectF& clip, Polylines& out, LineLengths* lengths)
{
    if (!(circle.radius > 0.0) || !(from <= to) || !x.isFinite() || !y.isFinite())
        return;
    Interval boxX{x.toGraph(clip.left()), x.toGraph(clip.right())};
    Interval boxY{y.toGraph(clip.bottom()), y.toGraph(clip.top())};
    if (boxX.lo > boxX.hi)
        std::swap(boxX.lo, boxX.hi);
    if (boxY.lo > boxY.hi)
        std::swap(boxY.lo, boxY.hi);
    // A pixel's worth of data, so that a circle grazing the box is kept.
    const double slack = 1.0 / std::abs(x.scale());
    const AngleRange seen = anglesOfBox(circle, boxX, boxY, slack, {from, to});
    if (seen.lo > seen.hi)
        return;

    // The box's angles, turned by whole turns onto the arc's.
    const double turns = std::floor((from - seen.hi) / (2 * kPi));
    Polylines sampled;
    for (double k = turns; k <= turns + 2; ++k) {
        const double lo = std::max(from, seen.lo + 2 * kPi * k);
        const double hi = std::min(to, seen.hi + 2 * kPi * k);
        if (!(lo < hi))
            continue;
        sampled.clear();
        appendSampled(circle, lo, hi, x, y, sampled);
        if (lengths)
            lengths->travelled = (lo - from) * circle.radius * std::abs(x.scale());
        clipPolylines(sampled, clip, out, lengths);
    }
}

} // namespace chart
