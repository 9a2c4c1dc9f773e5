#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <optional>

namespace rf {

// The markers' reading of a curve's points at one frequency, the rules of
// ReflectionInterpolation (reflection_interpolation.h) in one place, so
// that a marker, a difference and an average read a curve alike.
//
// `order` is a FrequencyOrder of the points, `above` its first rank at or
// above `frequency` (a binary search for one reading, a walk for many), and
// `value(rank)` the reflection of the point of that rank: as read, or
// taken against another reference resistance.

// The first rank of the run of equal frequencies that `rank` belongs to:
// of points sharing a frequency only the first in the file counts.
template <typename Order>
std::size_t firstOfItsFrequency(const Order& order, std::size_t rank)
{
    if (rank == 0 || order.frequency(rank - 1) != order.frequency(rank))
        return rank;
    return order.firstAtOrAbove(order.frequency(rank));
}

template <typename Order, typename Value>
std::optional<std::complex<double>> markerReading(const Order& order, std::size_t above, double frequency,
                                                  Value&& value)
{
    if (std::isnan(frequency) || above == order.size())
        return std::nullopt;
    const double afterFrequency = order.frequency(above);
    if (afterFrequency == frequency)
        return value(above);
    if (above == 0)
        return std::nullopt;
    const std::size_t before = firstOfItsFrequency(order, above - 1);
    const double beforeFrequency = order.frequency(before);
    const double span = afterFrequency - beforeFrequency;
    if (!std::isfinite(span))
        return std::nullopt;
    const double t = (frequency - beforeFrequency) / span;
    const std::complex<double> from = value(before);
    return from + t * (value(above) - from);
}

} // namespace rf
