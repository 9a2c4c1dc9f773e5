#include "equal_scale.h"

#include <algorithm>
#include <limits>

namespace chart {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// Halves throughout: the whole double range must not overflow a width.
Interval around(const Interval& interval, double halfUnitsPerPixel, double pixels)
{
    const double centre = interval.lo / 2 + interval.hi / 2;
    const double half = halfUnitsPerPixel * pixels;
    const double lo = std::max(centre - half, -kLargest);
    const double hi = std::min(centre + half, kLargest);
    // Far out, a half that small no longer moves the centre; keep the
    // wanted ends then.
    if (!(lo < hi))
        return interval;
    return {lo, hi};
}

} // namespace

PlaneView withEqualScale(const PlaneView& wanted, double widthPixels, double heightPixels,
                         double minUnitsPerPixel)
{
    const double halfAcross = (wanted.x.hi / 2 - wanted.x.lo / 2) / widthPixels;
    const double halfUp = (wanted.y.hi / 2 - wanted.y.lo / 2) / heightPixels;
    const double halfUnitsPerPixel = std::max({halfAcross, halfUp, minUnitsPerPixel / 2});
    return {around(wanted.x, halfUnitsPerPixel, widthPixels), around(wanted.y, halfUnitsPerPixel, heightPixels)};
}

} // namespace chart
