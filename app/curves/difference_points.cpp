/*
 * Fills a ShownPoints with the difference between a sweep and a reference. fillDifferencePoints()
 * empties the storage, settles where the x values come from and picks the quantity; the helpers
 * then draw the differences through a small stack buffer and append them in index order.
 * Quantities without a difference leave the value lists empty and set only the source. The
 * summaries are not touched, so the caller has to mark them as not gathered.
 */
#include "app/curves/difference_points.h"

#include "rf/reflection_difference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace app {

namespace {

constexpr double noValue = std::numeric_limits<double>::quiet_NaN();
// Differences are worked out a short run at a time, on the stack.
constexpr std::size_t run = 1024;

template <typename Each>
void forEachDifference(const rf::CurveDifference& difference, rf::Difference which, StopFlag stop, Each each)
{
    // One buffer serves the blocks in turn, overwritten by each run, so a value has to be used
    // within its each() call.
    std::array<double, run> values;
    forEachBlock(difference.size(), stop, [&](std::size_t begin, std::size_t end) {
        // A block of 2500 points goes in runs of 1024, 1024 and 452.
        for (std::size_t first = begin; first < end; first += run) {
            const std::size_t count = std::min(run, end - first);
            difference.differences(which, first, count, values.data());
            for (std::size_t k = 0; k < count; ++k)
                each(first + k, values[k]);
        }
    });
}

void showOverFrequency(const rf::CurveDifference& difference, rf::Difference which, std::vector<double>& ys,
                       StopFlag stop)
{
    forEachDifference(difference, which, stop, [&ys](std::size_t, double value) { ys.push_back(value); });
}

// A difference that crosses 180 degrees jumps a whole turn: a break, as the
// phase itself has.
void showPhase(const rf::CurveDifference& difference, ShownPoints& shown, StopFlag stop)
{
    constexpr double halfTurn = 180.0;
    double previous = noValue;
    forEachDifference(difference, rf::Difference::Phase, stop, [&](std::size_t index, double degrees) {
        // From 170 to -175 the step is 345, so the later point's index becomes a break. A
        // comparison with NaN is false, so neither the first point nor one beside a gap gets one.
        if (std::abs(degrees - previous) > halfTurn)
            shown.breaks.push_back(index);
        shown.ys.push_back(degrees);
        previous = degrees;
    });
}

} // namespace

void fillDifferencePoints(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                          const rf::ReferenceSweep& reference, StopFlag stop)
{
    // clear() keeps the capacity, so the room reserved beforehand is used again.
    for (std::vector<double>* values : {&storage.xs, &storage.ys, &storage.secondYs})
        values->clear();
    storage.breaks.clear();
    // The y values pair with the sweep's frequencies by index, so a point without a difference
    // still needs its NaN.
    storage.source = PointSource::OverFrequencies;
    if (!hasDifference(quantity)) {
        storage.source = quantity == Quantity::Reflection ? PointSource::SweepReflection : PointSource::OwnPoints;
        return;
    }
    const rf::CurveDifference difference(sweep, reference);
    switch (quantity) {
    case Quantity::Vswr:
        showOverFrequency(difference, rf::Difference::Vswr, storage.ys, stop);
        break;
    case Quantity::ReturnLoss:
        showOverFrequency(difference, rf::Difference::ReturnLoss, storage.ys, stop);
        break;
    case Quantity::ResistanceAndReactance:
        showOverFrequency(difference, rf::Difference::Resistance, storage.ys, stop);
        // A second pass over the same difference, which gives the X line as many values as the R
        // line.
        showOverFrequency(difference, rf::Difference::Reactance, storage.secondYs, stop);
        break;
    case Quantity::ImpedanceMagnitude:
        showOverFrequency(difference, rf::Difference::ImpedanceMagnitude, storage.ys, stop);
        break;
    case Quantity::Phase:
        showPhase(difference, storage, stop);
        break;
    case Quantity::ReflectionDifference:
        showOverFrequency(difference, rf::Difference::Reflection, storage.ys, stop);
        break;
    case Quantity::QualityFactor:
        showOverFrequency(difference, rf::Difference::QualityFactor, storage.ys, stop);
        break;
    case Quantity::ReflectionMagnitude:
        showOverFrequency(difference, rf::Difference::ReflectionMagnitude, storage.ys, stop);
        break;
    // Both have returned before the switch, as hasDifference() is false for them.
    case Quantity::Reflection:
    case Quantity::TimeDomain:
        break;
    }
}

} // namespace app
