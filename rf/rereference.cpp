/*
 * Copies a sweep point by point, converting each reflection from the sweep's own resistance to
 * `to`.
 */
#include "rf/rereference.h"

#include "rf/impedance.h"

#include <limits>

namespace rf {

touchstone::Sweep rereferenced(const touchstone::Sweep& sweep, double to)
{
    constexpr double noValue = std::numeric_limits<double>::quiet_NaN();
    touchstone::Sweep result;
    result.facts = sweep.facts;
    result.facts.referenceResistance = to;
    result.points.reserve(sweep.points.size());
    const double from = sweep.facts.referenceResistance;
    for (const touchstone::ReflectionPoint& point : sweep.points) {
        const auto gamma = rereferenced(point.gamma, from, to);
        // The point is added even without a result, so index i means the same point in both
        // sweeps.
        result.points.push_back({point.frequency, gamma.value_or(std::complex<double>(noValue, noValue))});
    }
    return result;
}

} // namespace rf
