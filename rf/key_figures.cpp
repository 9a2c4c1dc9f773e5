/*
 * Works out a curve's lowest VSWR, the window around it at or under 2, and figures for the plan's
 * bands that the sweep reaches. Both keyFigures overloads wrap the caller's points in a
 * FrequencyOrder, so one set of templates serves structs and separate arrays, and neighbouring
 * ranks are neighbours in frequency. figuresOf turns away an empty order first; the helpers below
 * it index without checking for one.
 */
#include "rf/key_figures.h"

#include "rf/frequency_order.h"
#include "rf/vswr_polyline.h"

#include <cstddef>

namespace rf {

namespace {

constexpr double windowLimit = 2.0;

using touchstone::VswrPoint;

// A curve kept in two arrays, read as points.
struct PointArrays {
    const double* frequencies;
    std::size_t frequencyStride;
    const double* vswrs;
    VswrPoint operator[](std::size_t i) const { return {frequencies[i * frequencyStride], vswrs[i]}; }
};

// `lowest` must itself be at or under the limit: each walk starts there, and a crossing needs one
// point on either side of the limit.
template <typename Order>
Window2 window2Around(const Order& sorted, std::size_t lowest)
{
    Window2 window{};
    std::size_t low = lowest;
    while (low > 0 && sorted[low - 1].vswr <= windowLimit)
        --low;
    window.lowEdgeOpen = low == 0;
    window.lowEdge =
        window.lowEdgeOpen ? sorted[low].frequency : crossingFrequency(sorted[low], sorted[low - 1], windowLimit);

    std::size_t high = lowest;
    while (high + 1 < sorted.size() && sorted[high + 1].vswr <= windowLimit)
        ++high;
    window.highEdgeOpen = high + 1 == sorted.size();
    window.highEdge = window.highEdgeOpen ? sorted[high].frequency
                                          : crossingFrequency(sorted[high], sorted[high + 1], windowLimit);
    return window;
}

template <typename Order>
BandFigures bandFigures(const Order& sorted, const Band& planned)
{
    const double lower = planned.lower;
    const double upper = planned.upper;
    BandFigures band{planned.name, lower, upper, std::nullopt, false};
    const RankRange inside = sorted.within(lower, upper);
    const std::size_t first = inside.first;
    const std::size_t end = inside.end;
    if (first != end)
        band.lowestVswr = sorted[lowestRank(sorted, inside)].vswr;
    // Stays true when no point lies inside; the two edge values then decide alone.
    bool insideUnder2 = true;
    for (std::size_t i = first; i != end; ++i)
        insideUnder2 = insideUnder2 && sorted[i].vswr <= windowLimit;

    // Covering the band also keeps the edge lookups in range: with no point exactly on an edge,
    // there is a neighbour on both sides of it.
    const bool coversBand = sorted.frequency(0) <= lower && sorted.frequency(sorted.size() - 1) >= upper;
    if (!coversBand || !insideUnder2)
        return band;
    // A point on an edge is inside and already checked; otherwise the edge
    // lies strictly between two neighbours.
    const bool lowerEdgeUnder2 =
        sorted.frequency(first) == lower || vswrBetween(sorted[first - 1], sorted[first], lower) <= windowLimit;
    // With points at 13.9 (VSWR 1.5) and 14.5 (2.5), the band 14.0 to 14.35 holds none, so end
    // equals first; the straight line gives about 1.67 at the lower edge but 2.25 at the upper,
    // hence false.
    const bool upperEdgeUnder2 = (end != first && sorted.frequency(end - 1) == upper)
                                 || vswrBetween(sorted[end - 1], sorted[end], upper) <= windowLimit;
    band.wholeBandUnder2 = lowerEdgeUnder2 && upperEdgeUnder2;
    return band;
}

template <typename Order>
KeyFigures figuresOf(const Order& sorted, const BandPlan& plan)
{
    KeyFigures figures;
    if (sorted.empty())
        return figures;

    const std::size_t lowestAt = lowestRank(sorted, {0, sorted.size()});
    const VswrPoint lowest = sorted[lowestAt];
    figures.lowest = LowestPoint{lowest.vswr, lowest.frequency};
    if (lowest.vswr <= windowLimit)
        figures.window2 = window2Around(sorted, lowestAt);

    const double first = sorted.frequency(0);
    const double last = sorted.frequency(sorted.size() - 1);
    for (const Band& band : plan) {
        // Touching at a single edge frequency is enough. Skipped bands leave no entry, so an index
        // into figures.bands is not one into the plan.
        if (band.lower <= last && band.upper >= first)
            figures.bands.push_back(bandFigures(sorted, band));
    }
    return figures;
}

} // namespace

KeyFigures keyFigures(const std::vector<VswrPoint>& points, const BandPlan& plan)
{
    return figuresOf(FrequencyOrder<const VswrPoint*>(points.data(), points.size()), plan);
}

KeyFigures keyFigures(const double* frequencies, std::size_t frequencyStride, const double* vswrs, std::size_t count,
                      const BandPlan& plan)
{
    return figuresOf(FrequencyOrder<PointArrays>(PointArrays{frequencies, frequencyStride, vswrs}, count), plan);
}

} // namespace rf
