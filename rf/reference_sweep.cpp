/*
 * Reads one sweep at the frequencies of other points and takes the readings against a chosen
 * resistance. A single reading finds its place by binary search, while a series walks both sets of
 * points in ascending frequency and carries the rank it has reached. Both then go through
 * markerReading and takenAgainst, which is why they agree exactly.
 */
#include "rf/reference_sweep.h"

#include "rf/impedance.h"
#include "rf/marker_reading.h"

#include <algorithm>
#include <limits>

namespace rf {

using touchstone::ReflectionPoint;
using Order = FrequencyOrder<const ReflectionPoint*>;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Marks a missing reading in the output arrays, whose plain complex entries cannot be empty.
const std::complex<double> noValue(nan, nan);

// The first rank at or above `frequency`, none before `from` being so:
// steps that double from `from`, then halving, so that a walk costs little
// whether the curve's points are denser than the reference's or far sparser.
std::size_t firstAtOrAboveFrom(const Order& order, std::size_t from, double frequency)
{
    const std::size_t size = order.size();
    if (from == size || !(order.frequency(from) < frequency))
        return from;
    std::size_t below = from;
    std::size_t step = 1;
    // The point at `below` is under `frequency` throughout. If rank 10 of 100 is sought from 0,
    // `below` moves to 1, 3 and 7, rank 15 is too high, and halving between 7 and 15 ends at 10.
    // Comparing `step` with what is left keeps the probe inside the points.
    while (step < size - below && order.frequency(below + step) < frequency) {
        below += step;
        step *= 2;
    }
    // May be `size`, meaning that no point qualifies; the halving reads only ranks below it.
    std::size_t atOrAbove = std::min(below + step, size);
    while (atOrAbove - below > 1) {
        const std::size_t middle = below + (atOrAbove - below) / 2;
        if (order.frequency(middle) < frequency)
            below = middle;
        else
            atOrAbove = middle;
    }
    return atOrAbove;
}

// The marker's reading taken against another resistance.
std::complex<double> takenAgainst(const std::optional<std::complex<double>>& reading, double from, double to)
{
    if (!reading)
        return noValue;
    // Keeps the digits as read and lets an open through, which has no value against a different
    // resistance.
    if (from == to)
        return *reading;
    return rereferenced(*reading, from, to).value_or(noValue);
}

} // namespace

ReferenceSweep::ReferenceSweep(const touchstone::Sweep& sweep)
    : m_reference(sweep.facts.referenceResistance)
    , m_order(sweep.points.data(), sweep.points.size())
{
}

std::optional<std::complex<double>> ReferenceSweep::at(double frequency, double resistance) const
{
    const auto reading = markerReading(m_order, m_order.firstAtOrAbove(frequency), frequency,
                                       [this](std::size_t rank) { return m_order[rank].gamma; });
    // Tested here because takenAgainst would turn a missing reading into noValue, and the caller
    // could no longer tell the two apart.
    if (!reading)
        return std::nullopt;
    return takenAgainst(reading, m_reference, resistance);
}

void ReferenceSweep::readAt(const ReflectionPoint* points, std::size_t count, double resistance,
                            std::complex<double>* out) const
{
    const Order curve(points, count);
    // The order leaves out points whose frequency is not a number, and the walk does not write
    // their entries. When none is left out every entry gets written, so the fill is skipped.
    if (curve.size() != count)
        std::fill(out, out + count, noValue);
    readAt(curve, resistance, out);
}

void ReferenceSweep::readAt(const Order& curve, double resistance, std::complex<double>* out) const
{
    const auto gamma = [this](std::size_t rank) { return m_order[rank].gamma; };
    // Kept across the loop: the curve's frequencies ascend, so no rank before the last one found
    // can qualify for the next point.
    std::size_t above = 0;
    for (std::size_t rank = 0; rank < curve.size(); ++rank) {
        const double frequency = curve.frequency(rank);
        above = firstAtOrAboveFrom(m_order, above, frequency);
        // position() leads from the rank back to the point's place in the input, so results line
        // up with the points as given.
        out[curve.position(rank)] = takenAgainst(markerReading(m_order, above, frequency, gamma), m_reference, resistance);
    }
}

std::vector<std::complex<double>> ReferenceSweep::readAlong(const touchstone::Sweep& curve) const
{
    std::vector<std::complex<double>> reference(curve.points.size());
    readAt(curve.points.data(), curve.points.size(), curve.facts.referenceResistance, reference.data());
    return reference;
}

} // namespace rf
