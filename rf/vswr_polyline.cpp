/*
 * Interpolates linearly between two VSWR points, in either direction: VSWR from frequency, or
 * frequency from VSWR.
 */
#include "rf/vswr_polyline.h"

#include <cmath>

namespace rf {

using touchstone::VswrPoint;

double vswrBetween(const VswrPoint& before, const VswrPoint& after, double frequency)
{
    const double t = (frequency - before.frequency) / (after.frequency - before.frequency);
    return before.vswr + t * (after.vswr - before.vswr);
}

double crossingFrequency(const VswrPoint& inside, const VswrPoint& outside, double limit)
{
    // With t = 0 and an infinite outside frequency, the blend below would multiply 0 by infinity.
    if (inside.vswr == limit || inside.frequency == outside.frequency)
        return inside.frequency;
    // VSWR 1.5 at 100 and 2.5 at 110 with limit 2 give t = 0.5, so 105.
    const double t = (limit - inside.vswr) / (outside.vswr - inside.vswr);
    const double span = outside.frequency - inside.frequency;
    if (std::isfinite(span))
        return inside.frequency + t * span;
    // An infinite end: the blend keeps the finite side's sign instead of
    // giving not-a-number.
    return (1.0 - t) * inside.frequency + t * outside.frequency;
}

} // namespace rf
