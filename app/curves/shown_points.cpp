#include "app/curves/shown_points.h"

#include "app/common/large_pages.h"
#include "rf/impedance.h"
#include "rf/reflection_quantities.h"
#include "touchstone/vswr_rule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace app {

namespace {

constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

template <typename Each>
void forEachPoint(const touchstone::Sweep& sweep, StopFlag stop, Each each)
{
    forEachBlock(sweep.points.size(), stop, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            each(sweep.points[i]);
    });
}

void showVswr(const touchstone::Sweep& sweep, ShownPoints& shown, StopFlag stop, LeftOutPoints leftOut)
{
    // One point without a value stands for a whole run between two drawn
    // ones, so the points never outnumber the sweep's.
    bool inRun = false;
    forEachPoint(sweep, stop, [&](const touchstone::ReflectionPoint& point) {
        const std::optional<double> vswr = touchstone::vswrByRule(point.gamma);
        if (!vswr) {
            if (leftOut == LeftOutPoints::Gap && !inRun && !shown.xs.empty()) {
                shown.xs.push_back(point.frequency);
                shown.ys.push_back(noValue);
            }
            inRun = true;
            return;
        }
        inRun = false;
        shown.xs.push_back(point.frequency);
        shown.ys.push_back(*vswr);
    });
    // A run at the end leads nowhere.
    if (inRun && !shown.ys.empty() && std::isnan(shown.ys.back())) {
        shown.xs.pop_back();
        shown.ys.pop_back();
    }
}

// Every point of the sweep: `x` of the point across, `y` of its reflection up.
template <typename X, typename Y>
void showEveryPoint(const touchstone::Sweep& sweep, ShownPoints& shown, StopFlag stop, X x, Y y)
{
    forEachPoint(sweep, stop, [&](const touchstone::ReflectionPoint& point) {
        shown.xs.push_back(x(point));
        shown.ys.push_back(y(point.gamma));
    });
}

double frequencyOf(const touchstone::ReflectionPoint& point)
{
    return point.frequency;
}

template <typename Value>
void showOverFrequency(const touchstone::Sweep& sweep, ShownPoints& shown, StopFlag stop, Value value)
{
    showEveryPoint(sweep, shown, stop, frequencyOf,
                   [&value](std::complex<double> gamma) { return value(gamma).value_or(noValue); });
}

// Both from one impedance per point, the costly part.
void showResistanceAndReactance(const touchstone::Sweep& sweep, ShownPoints& shown, StopFlag stop)
{
    const double reference = sweep.facts.referenceResistance;
    forEachPoint(sweep, stop, [&shown, reference](const touchstone::ReflectionPoint& point) {
        const std::optional<std::complex<double>> z = rf::impedanceFromReflection(point.gamma, reference);
        shown.xs.push_back(point.frequency);
        shown.secondXs.push_back(point.frequency);
        // As rf::resistance() and rf::reactance() give them.
        shown.ys.push_back(z ? z->real() + 0.0 : noValue);
        shown.secondYs.push_back(z ? z->imag() + 0.0 : noValue);
    });
}

// A phase that crosses 180 degrees jumps a whole turn; a gap instead of a
// line across the chart.
void showPhase(const touchstone::Sweep& sweep, ShownPoints& shown, StopFlag stop)
{
    constexpr double halfTurn = 180.0;
    double previous = noValue;
    forEachPoint(sweep, stop, [&shown, &previous](const touchstone::ReflectionPoint& point) {
        const double degrees = rf::phaseDegrees(point.gamma).value_or(noValue);
        if (std::abs(degrees - previous) > halfTurn) {
            shown.xs.push_back(point.frequency);
            shown.ys.push_back(noValue);
        }
        shown.xs.push_back(point.frequency);
        shown.ys.push_back(degrees);
        previous = degrees;
    });
}

// The bands as ordered intervals that neither overlap nor touch.
std::vector<std::pair<double, double>> mergedBands(const rf::BandPlan& bands)
{
    std::vector<std::pair<double, double>> merged;
    for (const rf::Band& band : bands)
        merged.emplace_back(band.lower, band.upper);
    std::sort(merged.begin(), merged.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (kept > 0 && merged[i].first <= merged[kept - 1].second)
            merged[kept - 1].second = std::max(merged[kept - 1].second, merged[i].second);
        else
            merged[kept++] = merged[i];
    }
    merged.resize(kept);
    return merged;
}

} // namespace

bool readsTheLoadsOwn(Quantity quantity)
{
    return quantity == Quantity::ResistanceAndReactance || quantity == Quantity::ImpedanceMagnitude;
}

LeftOutPoints leftOutPointsOf(const std::optional<touchstone::Sweep>& throughLines)
{
    return throughLines ? LeftOutPoints::Gap : LeftOutPoints::Joined;
}

bool needsPhase(Quantity quantity)
{
    return quantity != Quantity::Vswr && quantity != Quantity::ReturnLoss;
}

ShownPoints shownPoints(const touchstone::Sweep& sweep, Quantity quantity, const rf::BandPlan& emphasised,
                        StopFlag stop, LeftOutPoints leftOut)
{
    ShownPoints shown;
    prepareStorage(shown, sweep, quantity, emphasised);
    fillShownPoints(shown, sweep, quantity, stop, leftOut);
    return shown;
}

void prepareStorage(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                    const rf::BandPlan& emphasised)
{
    // Room for every point whatever the quantity, so that the storage serves
    // the next switch too; the VSWR curve may leave some out, the phase adds
    // its gaps, which real sweeps have a few of.
    const std::size_t count = sweep.points.size();
    const std::size_t withGaps = count + count / 16 + 16;
    std::vector<chart::IndexRange> emphasis;
    if (quantity == Quantity::Reflection)
        emphasis = pointsInBands(sweep, emphasised);
    storage.xs.reserve(withGaps);
    storage.ys.reserve(withGaps);
    adviseLargePages(storage.xs.data(), storage.xs.capacity() * sizeof(double));
    adviseLargePages(storage.ys.data(), storage.ys.capacity() * sizeof(double));
    if (quantity == Quantity::ResistanceAndReactance) {
        storage.secondXs.reserve(count);
        storage.secondYs.reserve(count);
    }
    storage.emphasis = std::move(emphasis);
}

void fillShownPoints(ShownPoints& shown, const touchstone::Sweep& sweep, Quantity quantity, StopFlag stop,
                     LeftOutPoints leftOut)
{
    for (std::vector<double>* values : {&shown.xs, &shown.ys, &shown.secondXs, &shown.secondYs})
        values->clear();
    if (needsPhase(quantity) && !sweep.facts.phaseKnown)
        return;
    const double reference = sweep.facts.referenceResistance;
    switch (quantity) {
    case Quantity::Vswr:
        showVswr(sweep, shown, stop, leftOut);
        break;
    case Quantity::ReturnLoss:
        showOverFrequency(sweep, shown, stop, rf::returnLoss);
        break;
    case Quantity::ResistanceAndReactance:
        showResistanceAndReactance(sweep, shown, stop);
        break;
    case Quantity::ImpedanceMagnitude:
        showOverFrequency(sweep, shown, stop, [reference](std::complex<double> gamma) {
            return rf::impedanceMagnitude(gamma, reference);
        });
        break;
    case Quantity::Phase:
        showPhase(sweep, shown, stop);
        break;
    case Quantity::Reflection:
        showEveryPoint(
            sweep, shown, stop, [](const touchstone::ReflectionPoint& point) { return point.gamma.real(); },
            [](std::complex<double> gamma) { return gamma.imag(); });
        break;
    }
}

SummarisedPoints summarised(ShownPoints shown)
{
    SummarisedPoints points;
    points.line = chart::summarisePoints(std::move(shown.xs), std::move(shown.ys));
    points.secondLine = chart::summarisePoints(std::move(shown.secondXs), std::move(shown.secondYs));
    points.emphasis = std::move(shown.emphasis);
    return points;
}

touchstone::ReadTally vswrTally(const touchstone::Sweep& sweep, StopFlag stop)
{
    touchstone::ReadTally tally;
    forEachPoint(sweep, stop, [&tally](const touchstone::ReflectionPoint& point) {
        touchstone::countRuling(tally, touchstone::ruleOnVswr(point.gamma).ruling);
    });
    return tally;
}

std::vector<chart::IndexRange> pointsInBands(const touchstone::Sweep& sweep, const rf::BandPlan& bands)
{
    if (!sweep.facts.phaseKnown)
        return {};
    const std::vector<std::pair<double, double>> merged = mergedBands(bands);
    // The first band not wholly below the frequency: found from the last one
    // while the frequencies rise, as they mostly do, else searched for.
    std::size_t band = 0;
    double previous = -std::numeric_limits<double>::infinity();
    auto inBand = [&](double frequency) {
        if (!(frequency >= previous)) {
            band = std::size_t(std::lower_bound(merged.begin(), merged.end(), frequency,
                                                [](const std::pair<double, double>& interval, double f) {
                                                    return interval.second < f;
                                                }) -
                               merged.begin());
        }
        previous = frequency;
        while (band < merged.size() && merged[band].second < frequency)
            ++band;
        return band < merged.size() && merged[band].first <= frequency;
    };
    std::vector<chart::IndexRange> ranges;
    const std::size_t count = sweep.points.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (!inBand(sweep.points[index].frequency))
            continue;
        if (!ranges.empty() && ranges.back().end == index)
            ranges.back().end = index + 1;
        else
            ranges.push_back({index, index + 1});
    }
    return ranges;
}

std::vector<touchstone::VswrPoint> vswrPoints(const touchstone::Sweep& sweep)
{
    const ShownPoints shown = shownPoints(sweep);
    std::vector<touchstone::VswrPoint> points(shown.xs.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {shown.xs[i], shown.ys[i]};
    return points;
}

} // namespace app
