/*
 * Reads a curve at a frequency by finding the first rank at or above it and leaving the rest to
 * markerReading, which fetches reflections by rank.
 */
#include "rf/reflection_interpolation.h"

#include "rf/marker_reading.h"

namespace rf {

using touchstone::ReflectionPoint;

ReflectionInterpolation::ReflectionInterpolation(const touchstone::SweepPoints& points)
    : m_order(points.data(), points.size())
{
}

std::optional<std::complex<double>> ReflectionInterpolation::at(double frequency) const
{
    return markerReading(m_order, m_order.firstAtOrAbove(frequency), frequency,
                         [this](std::size_t rank) { return m_order[rank].gamma; });
}

} // namespace rf
