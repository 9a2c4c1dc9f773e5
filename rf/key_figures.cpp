#include "rf/key_figures.h"

#include "rf/ham_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rf {

namespace {

constexpr double windowLimit = 2.0;
constexpr double hertzPerMegahertz = 1e6;

using touchstone::VswrPoint;
using Points = std::vector<VswrPoint>;

// Where the straight line from `inside` (VSWR <= 2) to `outside` (VSWR > 2)
// crosses 2.
double crossingFrequency(const VswrPoint& inside, const VswrPoint& outside)
{
    if (inside.vswr == windowLimit || inside.frequency == outside.frequency)
        return inside.frequency;
    const double t = (windowLimit - inside.vswr) / (outside.vswr - inside.vswr);
    const double span = outside.frequency - inside.frequency;
    if (std::isfinite(span))
        return inside.frequency + t * span;
    // An infinite end: the blend keeps the finite side's sign instead of
    // giving not-a-number.
    return (1.0 - t) * inside.frequency + t * outside.frequency;
}

// VSWR on the straight line between two points with before.frequency <
// frequency < after.frequency.
double vswrBetween(const VswrPoint& before, const VswrPoint& after, double frequency)
{
    const double t = (frequency - before.frequency) / (after.frequency - before.frequency);
    return before.vswr + t * (after.vswr - before.vswr);
}

Window2 window2Around(const Points& sorted, std::size_t lowest)
{
    Window2 window{};
    std::size_t low = lowest;
    while (low > 0 && sorted[low - 1].vswr <= windowLimit)
        --low;
    window.lowEdgeOpen = low == 0;
    window.lowEdge = window.lowEdgeOpen ? sorted[low].frequency : crossingFrequency(sorted[low], sorted[low - 1]);

    std::size_t high = lowest;
    while (high + 1 < sorted.size() && sorted[high + 1].vswr <= windowLimit)
        ++high;
    window.highEdgeOpen = high + 1 == sorted.size();
    window.highEdge =
        window.highEdgeOpen ? sorted[high].frequency : crossingFrequency(sorted[high], sorted[high + 1]);
    return window;
}

bool byFrequency(const VswrPoint& a, const VswrPoint& b)
{
    return a.frequency < b.frequency;
}

BandFigures bandFigures(const Points& sorted, double lower, double upper)
{
    BandFigures band{lower, upper, std::nullopt, false};
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), VswrPoint{lower, 0.0}, byFrequency);
    const auto end = std::upper_bound(first, sorted.end(), VswrPoint{upper, 0.0}, byFrequency);
    bool insideUnder2 = true;
    for (auto it = first; it != end; ++it) {
        band.lowestVswr = std::min(band.lowestVswr.value_or(it->vswr), it->vswr);
        insideUnder2 = insideUnder2 && it->vswr <= windowLimit;
    }

    const bool coversBand = sorted.front().frequency <= lower && sorted.back().frequency >= upper;
    if (!coversBand || !insideUnder2)
        return band;
    // A point on an edge is inside and already checked; otherwise the edge
    // lies strictly between two neighbours.
    const bool lowerEdgeUnder2 =
        first->frequency == lower || vswrBetween(*(first - 1), *first, lower) <= windowLimit;
    const bool upperEdgeUnder2 =
        (end != first && (end - 1)->frequency == upper) || vswrBetween(*(end - 1), *end, upper) <= windowLimit;
    band.wholeBandUnder2 = lowerEdgeUnder2 && upperEdgeUnder2;
    return band;
}

} // namespace

KeyFigures keyFigures(Points points)
{
    KeyFigures figures;
    if (points.empty())
        return figures;
    std::stable_sort(points.begin(), points.end(), byFrequency);

    std::size_t lowest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].vswr < points[lowest].vswr)
            lowest = i;
    }
    figures.lowest = LowestPoint{points[lowest].vswr, points[lowest].frequency};
    if (points[lowest].vswr <= windowLimit)
        figures.window2 = window2Around(points, lowest);

    const double first = points.front().frequency;
    const double last = points.back().frequency;
    for (const auto& [lowerHertz, upperHertz] : HamBands) {
        const double lower = lowerHertz / hertzPerMegahertz;
        const double upper = upperHertz / hertzPerMegahertz;
        if (lower <= last && upper >= first)
            figures.bands.push_back(bandFigures(points, lower, upper));
    }
    return figures;
}

} // namespace rf
