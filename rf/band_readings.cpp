#include "rf/band_readings.h"

#include "rf/vswr_polyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rf {

using touchstone::VswrPoint;

namespace {

// The length of [lower, upper] over which the line from `a` to `b` (a no
// higher in frequency than b) lies at or under `threshold`.
double lengthUnder(const VswrPoint& a, const VswrPoint& b, double lower, double upper, double threshold)
{
    const bool aUnder = a.vswr <= threshold;
    const bool bUnder = b.vswr <= threshold;
    // A line to a point at an infinite frequency tells nothing of any band.
    if (a.frequency == b.frequency || (!aUnder && !bUnder) || !std::isfinite(a.frequency)
        || !std::isfinite(b.frequency))
        return 0.0;
    const double from = aUnder ? a.frequency : crossingFrequency(b, a, threshold);
    const double to = bUnder ? b.frequency : crossingFrequency(a, b, threshold);
    const double length = std::min(to, upper) - std::max(from, lower);
    return length > 0.0 ? length : 0.0;
}

} // namespace

BandReadings::BandReadings(const std::vector<VswrPoint>& points)
    : m_order(points.data(), points.size())
{
}

std::optional<BandReading> BandReadings::inBand(double lower, double upper, double threshold) const
{
    if (!(lower < upper) || m_order.empty())
        return std::nullopt;
    if (lower > m_order.frequency(m_order.size() - 1) || upper < m_order.frequency(0))
        return std::nullopt;
    return BandReading{lowestWithin(lower, upper), shareUnder(lower, upper, threshold)};
}

std::optional<LowestPoint> BandReadings::lowestWithin(double lower, double upper) const
{
    if (!(lower <= upper))
        return std::nullopt;
    const RankRange inside = m_order.within(lower, upper);
    if (inside.first == inside.end)
        return std::nullopt;
    const VswrPoint& lowest = m_order[lowestRank(m_order, inside)];
    return LowestPoint{lowest.vswr, lowest.frequency};
}

double BandReadings::shareUnder(double lower, double upper, double threshold) const
{
    // Every line that reaches into the band: from the last point below it
    // to the first above it.
    const RankRange inside = m_order.within(lower, upper);
    const std::size_t first = inside.first > 0 ? inside.first - 1 : 0;
    const std::size_t last = std::min(inside.end, m_order.size() - 1);
    double under = 0.0;
    for (std::size_t rank = first; rank < last; ++rank)
        under += lengthUnder(m_order[rank], m_order[rank + 1], lower, upper, threshold);
    // The pieces' rounding may add up to a hair over the width.
    return std::min(1.0, under / (upper - lower));
}

} // namespace rf
