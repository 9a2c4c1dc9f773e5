#include "nearest_point.h"

#include <cmath>

namespace chart {

namespace {

struct Linear {
    double operator()(double value) const { return value; }
};

// log10 of a value at or below 0 is minus infinity or not a number: a
// distance that never wins.
struct Log {
    double operator()(double value) const { return std::log10(value); }
};

template <typename AlongX, typename AlongY>
bool nearestOf(StridedValues xs, StridedValues ys, std::size_t count, double x, double y,
               double xPixelsPerUnit, double yPixelsPerUnit, NearIndex& found)
{
    const AlongX alongX;
    const AlongY alongY;
    x = alongX(x);
    y = alongY(y);
    const auto squared = [&](std::size_t i) {
        const double dx = (alongX(xs[i]) - x) * xPixelsPerUnit;
        const double dy = (alongY(ys[i]) - y) * yPixelsPerUnit;
        return dx * dx + dy * dy;
    };
    // The least distance first, in four independent lanes so that the loop
    // runs at the speed of memory; a not-a-number distance never wins.
    double least[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            const double d = squared(i + lane);
            least[lane] = d < least[lane] ? d : least[lane];
        }
    }
    for (; i < count; ++i) {
        const double d = squared(i);
        least[0] = d < least[0] ? d : least[0];
    }
    const double best = std::fmin(std::fmin(least[0], least[1]), std::fmin(least[2], least[3]));
    if (!std::isfinite(best))
        return false;
    for (std::size_t j = 0; j < count; ++j) {
        if (squared(j) == best) {
            found = {j, best};
            return true;
        }
    }
    return false;
}

} // namespace

bool nearestIndex(StridedValues xs, StridedValues ys, std::size_t count, double x, double y,
                  double xPixelsPerUnit, double yPixelsPerUnit, NearIndex& found, AxisScale xScale,
                  AxisScale yScale)
{
    const bool xLog = xScale == AxisScale::Log;
    const bool yLog = yScale == AxisScale::Log;
    if (xLog && yLog)
        return nearestOf<Log, Log>(xs, ys, count, x, y, xPixelsPerUnit, yPixelsPerUnit, found);
    if (xLog)
        return nearestOf<Log, Linear>(xs, ys, count, x, y, xPixelsPerUnit, yPixelsPerUnit, found);
    if (yLog)
        return nearestOf<Linear, Log>(xs, ys, count, x, y, xPixelsPerUnit, yPixelsPerUnit, found);
    return nearestOf<Linear, Linear>(xs, ys, count, x, y, xPixelsPerUnit, yPixelsPerUnit, found);
}

} // namespace chart
