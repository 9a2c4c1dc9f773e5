/*
 * Reads a curve's reflection coefficient at a frequency by finding the neighbours on either side
 * through FrequencyOrder and interpolating linearly between them.
 */
#include "rf/reflection_interpolation.h"

#include <cmath>
#include <cstddef>

namespace rf {

using touchstone::ReflectionPoint;

ReflectionInterpolation::ReflectionInterpolation(const std::vector<ReflectionPoint>& points)
    : m_order(points.data(), points.size())
{
}

std::optional<std::complex<double>> ReflectionInterpolation::at(double frequency) const
{
    const std::size_t above = m_order.firstAtOrAbove(frequency);
    if (std::isnan(frequency) || above == m_order.size())
        return std::nullopt;
    const ReflectionPoint& after = m_order[above];
    if (after.frequency == frequency)
        return after.gamma;
    if (above == 0)
        return std::nullopt;
    // Steps back to the first of equal frequencies: with points at 7.0, 7.0 and 7.1, a reading at
    // 7.05 finds rank 2 above, then rank 0 and not 1 below.
    const ReflectionPoint& before = m_order[m_order.firstAtOrAbove(m_order.frequency(above - 1))];
    const double span = after.frequency - before.frequency;
    if (!std::isfinite(span))
        return std::nullopt;
    const double t = (frequency - before.frequency) / span;
    return before.gamma + t * (after.gamma - before.gamma);
}

} // namespace rf
