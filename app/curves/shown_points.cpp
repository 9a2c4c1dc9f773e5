/*
 * Turns a sweep into the lines a chart draws for one quantity. Room is made first, then the values
 * are filled in at once by fillShownPoints() or run by run by appendShownPoints(), and
 * summarised() wraps them as chart lines. PointSource carries the main choice along: y values
 * paired by index with the sweep's frequencies, x values of the line's own, or the sweep's
 * reflection itself. beginShownPoints() has to come before the first append, and each run has to
 * start where the last one ended.
 */
#include "app/curves/shown_points.h"

#include "app/curves/difference_points.h"
#include "rf/analyser_quantities.h"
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

// Stands for a point without a value. Comparisons with it are false, which showPhase() relies on.
constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

template <typename Each>
void forEachPoint(const touchstone::Sweep& sweep, StopFlag stop, Each each)
{
    forEachBlock(sweep.points.size(), stop, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            each(i, sweep.points[i]);
    });
}

// The points [from, to) of a sweep whose points before `from` were seen already.
struct Run {
    // Held by reference, so a Run must not outlive the sweep it was made for.
    const touchstone::Sweep& sweep;
    std::size_t from;
    std::size_t to;
};

template <typename Each>
void forEachPoint(const Run& run, StopFlag stop, Each each)
{
    // Blocks count from the start of the run, so run.from is added back and each() gets the index
    // in the whole sweep. In a run from 1000 to 2500, a block that begins at 0 starts at point
    // 1000.
    forEachBlock(run.to - run.from, stop, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = run.from + begin; i < run.from + end; ++i)
            each(i, run.sweep.points[i]);
    });
}

// Joined, over the frequencies while the rule accepts every point: the first
// point left out starts x values of the line's own. As gaps, always over the
// frequencies, a point left out a point without a value.
// The rule's verdicts are tallied on the way, as a load wants them too.
void showVswr(const Run& run, ShownPoints& shown, StopFlag stop, LeftOutPoints leftOut)
{
    const bool gaps = leftOut == LeftOutPoints::Gap;
    // The first run creates the tally and later runs go on counting in it.
    touchstone::ReadTally& tally = shown.tally ? *shown.tally : shown.tally.emplace();
    forEachPoint(run, stop, [&](std::size_t index, const touchstone::ReflectionPoint& point) {
        const touchstone::RuledVswr ruled = touchstone::ruleOnVswr(point.gamma);
        touchstone::countRuling(tally, ruled.ruling);
        if (ruled.ruling == touchstone::VswrRuling::Kept) {
            // While the line is still over the frequencies, x values would only repeat the sweep's
            // own.
            if (shown.source == PointSource::OwnPoints)
                shown.xs.push_back(point.frequency);
            shown.ys.push_back(ruled.vswr);
            shown.summary.add(point.frequency, ruled.vswr);
        } else if (gaps) {
            shown.ys.push_back(noValue);
            shown.summary.add(point.frequency, noValue);
        } else if (shown.source == PointSource::OverFrequencies) {
            shown.source = PointSource::OwnPoints;
            // Up to here each point was kept, so the earlier frequencies match the y values so
            // far. If point 3 is the first left out, the frequencies of points 0 to 2 go in, and
            // point 3 gets neither x nor y. The loop starts at 0 and not at run.from, since
            // earlier runs stored no x values either.
            for (std::size_t before = 0; before < index; ++before)
                shown.xs.push_back(run.sweep.points[before].frequency);
        }
    });
}

template <typename Value>
void showOverFrequency(const Run& run, ShownPoints& shown, StopFlag stop, Value value)
{
    forEachPoint(run, stop, [&](std::size_t, const touchstone::ReflectionPoint& point) {
        // A point without a value still takes its place, or the values after it would slip to the
        // wrong frequencies.
        shown.ys.push_back(value(point.gamma).value_or(noValue));
        shown.summary.add(point.frequency, shown.ys.back());
    });
}

// Both from one impedance per point, the costly part.
void showResistanceAndReactance(const Run& run, ShownPoints& shown, StopFlag stop)
{
    const double reference = run.sweep.facts.referenceResistance;
    forEachPoint(run, stop, [&shown, reference](std::size_t, const touchstone::ReflectionPoint& point) {
        // A reflection that has no impedance leaves a gap at the same point in both lines.
        const std::optional<std::complex<double>> z = rf::impedanceFromReflection(point.gamma, reference);
        // As rf::resistance() and rf::reactance() give them.
        shown.ys.push_back(z ? z->real() + 0.0 : noValue);
        // Adding 0.0 turns -0.0 into 0.0 and leaves other values as they are.
        shown.secondYs.push_back(z ? z->imag() + 0.0 : noValue);
        shown.summary.add(point.frequency, shown.ys.back());
        shown.secondSummary.add(point.frequency, shown.secondYs.back());
    });
}

// A phase that crosses 180 degrees jumps a whole turn; a break instead of a
// line across the chart.
void showPhase(const Run& run, ShownPoints& shown, StopFlag stop)
{
    constexpr double halfTurn = 180.0;
    // Goes on from the last value of the run before, so a wrap between two runs gets its break
    // too.
    double previous = shown.ys.empty() ? noValue : shown.ys.back();
    forEachPoint(run, stop, [&shown, &previous](std::size_t index, const touchstone::ReflectionPoint& point) {
        const double degrees = rf::phaseDegrees(point.gamma).value_or(noValue);
        // From 179 to -178 the step is 357, so this point starts a new piece. Beside a gap the
        // comparison with NaN is false and no break is added.
        if (std::abs(degrees - previous) > halfTurn)
            shown.breaks.push_back(index);
        shown.ys.push_back(degrees);
        shown.summary.add(point.frequency, degrees);
        previous = degrees;
    });
}

// The doubles of the sweep's points, `offset` doubles into each point.
chart::LineValues valuesInPoints(const SharedSweep& sweep, std::size_t offset)
{
    static_assert(sizeof(touchstone::ReflectionPoint) == 3 * sizeof(double), "points are three doubles");
    // An empty sweep has no first point to build a pointer from.
    if (!sweep || sweep->points.empty())
        return chart::LineValues();
    // The callers' offsets rest on the order of the doubles in a point: frequency at 0, then the
    // real part at 1 and the imaginary part at 2. std::complex lays its two parts out in that
    // order.
    const double* first = reinterpret_cast<const double*>(sweep->points.data()) + offset;
    // The stride of 3 steps from one point to the next, so the values are read in place without a
    // copy. The shared sweep goes along to keep that memory alive.
    return chart::LineValues(sweep, first, sweep->points.size(), 3);
}

// The bands as ordered intervals that neither overlap nor touch.
std::vector<std::pair<double, double>> mergedBands(const rf::BandPlan& bands)
{
    std::vector<std::pair<double, double>> merged;
    for (const rf::Band& band : bands)
        merged.emplace_back(band.lower, band.upper);
    // Pairs sort by their lower edge first, so a band can only meet the one kept last.
    std::sort(merged.begin(), merged.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        // With <= bands that touch are joined: 7.0 to 7.1 and 7.1 to 7.2 become 7.0 to 7.2. The
        // larger upper edge is taken because a band may lie inside another: 7.0 to 7.3 stays so
        // after 7.1 to 7.2. `kept` does not overtake `i`, so writing in place loses no band that
        // is still to be read.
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
    // These follow from the load's impedance, which is the same whatever reference it is shown
    // against. The caller has to pick the sweep accordingly.
    return quantity == Quantity::ResistanceAndReactance || quantity == Quantity::ImpedanceMagnitude
           || quantity == Quantity::QualityFactor;
}

LeftOutPoints leftOutPointsOf(const SharedSweep& throughLines)
{
    // With gaps, showVswr() keeps one y value for each point and needs no x values of its own.
    return throughLines ? LeftOutPoints::Gap : LeftOutPoints::Joined;
}

bool hasDifference(Quantity quantity)
{
    return quantity != Quantity::Reflection && quantity != Quantity::TimeDomain;
}

bool needsPhase(Quantity quantity)
{
    // These three need only the size of the reflection, which a file of SWR alone has too.
    return quantity != Quantity::Vswr && quantity != Quantity::ReturnLoss && quantity != Quantity::ReflectionMagnitude;
}

ShownPoints shownPoints(const touchstone::Sweep& sweep, Quantity quantity, const rf::BandPlan& emphasised,
                        StopFlag stop, LeftOutPoints leftOut, const rf::ReferenceSweep* against)
{
    ShownPoints shown;
    prepareStorage(shown, sweep, quantity, emphasised);
    fillShownPoints(shown, sweep, quantity, stop, leftOut, against);
    return shown;
}

void prepareStorage(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                    const rf::BandPlan& emphasised)
{
    // Gathered apart from the storage, so that if memory runs short here or in makeRoomFor() the
    // old emphasis is still in place.
    std::vector<chart::IndexRange> emphasis;
    if (quantity == Quantity::Reflection)
        emphasis = pointsInBands(sweep, emphasised);
    makeRoomFor(storage, sweep.points.size(), quantity);
    storage.emphasis = std::move(emphasis);
}

void makeRoomFor(ShownPoints& storage, std::size_t count, Quantity quantity)
{
    // Memory reserved is not memory used until written, so x values that the
    // VSWR curve may need cost nothing until it leaves a point out.
    const auto makeRoom = [count](std::vector<double>& values) { values.reserve(count); };
    if (quantity != Quantity::Reflection)
        makeRoom(storage.ys);
    if (quantity == Quantity::Vswr)
        makeRoom(storage.xs);
    if (quantity == Quantity::ResistanceAndReactance)
        makeRoom(storage.secondYs);
    // Room for one break in 16 points and 16 more, 116 for 1600 points. A phase that wraps more
    // often makes the vector grow.
    if (quantity == Quantity::Phase)
        storage.breaks.reserve(count / 16 + 16);
}

void fillShownPoints(ShownPoints& shown, const touchstone::Sweep& sweep, Quantity quantity, StopFlag stop,
                     LeftOutPoints leftOut, const rf::ReferenceSweep* against)
{
    beginShownPoints(shown, quantity);
    // A quantity that needs the phase of a sweep without one goes on to appendShownPoints()
    // instead, which leaves it empty.
    if (against && hasDifference(quantity) && !(needsPhase(quantity) && !sweep.facts.phaseKnown)) {
        // Worked out a short run at a time with no summary: summarised() takes its own pass.
        shown.summaryGathered = false;
        fillDifferencePoints(shown, sweep, quantity, *against, stop);
        return;
    }
    appendShownPoints(shown, sweep, quantity, 0, sweep.points.size(), stop, leftOut);
}

void beginShownPoints(ShownPoints& shown, Quantity quantity)
{
    // Emptied without giving up their capacity, so this can follow makeRoomFor() or reuse the
    // storage of an earlier fill.
    for (std::vector<double>* values : {&shown.xs, &shown.ys, &shown.secondYs})
        values->clear();
    shown.breaks.clear();
    shown.summary = chart::PointsSummary();
    shown.secondSummary = chart::PointsSummary();
    // The Smith chart's values stay in the sweep and are not gathered here, so summarised() has to
    // pass over them itself.
    shown.summaryGathered = quantity != Quantity::Reflection;
    // showVswr() adds to a tally it finds, so one left from an earlier sweep would be counted in.
    shown.tally.reset();
    shown.source = quantity == Quantity::Reflection ? PointSource::SweepReflection : PointSource::OverFrequencies;
}

void appendShownPoints(ShownPoints& shown, const touchstone::Sweep& sweep, Quantity quantity, std::size_t begin,
                       std::size_t end, StopFlag stop, LeftOutPoints leftOut)
{
    // Without a phase these show nothing: no points, not even the sweep's own.
    // |ΔΓ| has nothing to show without a reference either.
    if ((needsPhase(quantity) && !sweep.facts.phaseKnown) || quantity == Quantity::ReflectionDifference) {
        // Own points with no x or y values make an empty line; either of the other sources would
        // bring in the sweep's points.
        shown.source = PointSource::OwnPoints;
        return;
    }
    const Run run{sweep, begin, end};
    // The resistance these reflections are against. Impedance has to be worked out with this one,
    // not with that of another sweep.
    const double reference = sweep.facts.referenceResistance;
    switch (quantity) {
    case Quantity::Vswr:
        showVswr(run, shown, stop, leftOut);
        break;
    case Quantity::ReturnLoss:
        showOverFrequency(run, shown, stop, rf::returnLoss);
        break;
    case Quantity::ResistanceAndReactance:
        showResistanceAndReactance(run, shown, stop);
        break;
    case Quantity::ImpedanceMagnitude:
        showOverFrequency(run, shown, stop, [reference](std::complex<double> gamma) {
            return rf::impedanceMagnitude(gamma, reference);
        });
        break;
    case Quantity::Phase:
        showPhase(run, shown, stop);
        break;
    case Quantity::QualityFactor:
        showOverFrequency(run, shown, stop, [reference](std::complex<double> gamma) {
            return rf::qualityFactor(gamma, reference);
        });
        break;
    case Quantity::ReflectionMagnitude:
        showOverFrequency(run, shown, stop, rf::reflectionMagnitude);
        break;
    case Quantity::Reflection:
        // The Smith chart draws the sweep's own points.
        break;
    case Quantity::TimeDomain:
        // Its lines come from the time-domain view.
        shown.source = PointSource::OwnPoints;
        break;
    // Has returned before the switch already.
    case Quantity::ReflectionDifference:
        break;
    }
}

chart::LineValues frequenciesOf(const SharedSweep& sweep)
{
    return valuesInPoints(sweep, 0);
}

chart::LineValues reflectionRealPartsOf(const SharedSweep& sweep)
{
    return valuesInPoints(sweep, 1);
}

chart::LineValues reflectionImaginaryPartsOf(const SharedSweep& sweep)
{
    return valuesInPoints(sweep, 2);
}

SummarisedPoints summarised(ShownPoints shown, const SharedSweep& sweep)
{
    SummarisedPoints points;
    // The summary the points were gathered with, else a pass over them.
    const auto line = [&shown](chart::LineValues xs, chart::LineValues ys, std::vector<std::size_t> breaks,
                               const chart::PointsSummary& summary) {
        // A gathered summary has to describe exactly the values passed with it. Differences are
        // filled without one, so their lines take the second way.
        return shown.summaryGathered
                   ? chart::summarisedPoints(std::move(xs), std::move(ys), std::move(breaks), summary)
                   : chart::summarisePoints(std::move(xs), std::move(ys), std::move(breaks));
    };
    switch (shown.source) {
    case PointSource::OverFrequencies:
        // The frequencies are those of the whole sweep, so `sweep` has to be the one the y values
        // were worked out of, with as many points as there are values.
        points.line = line(frequenciesOf(sweep), chart::LineValues(std::move(shown.ys)), std::move(shown.breaks),
                           shown.summary);
        break;
    case PointSource::OwnPoints:
        points.line = line(chart::LineValues(std::move(shown.xs)), chart::LineValues(std::move(shown.ys)),
                           std::move(shown.breaks), shown.summary);
        break;
    case PointSource::SweepReflection:
        points.line = chart::summarisePoints(reflectionRealPartsOf(sweep), reflectionImaginaryPartsOf(sweep));
        break;
    }
    // Without an X line its values stay empty, their memory kept for the next one.
    chart::LineValues secondXs = shown.secondYs.empty() ? chart::LineValues() : frequenciesOf(sweep);
    // Without breaks, as only a phase records them and it has no second line. secondYs was tested
    // for its x values above, before it is moved away here.
    points.secondLine = line(std::move(secondXs), chart::LineValues(std::move(shown.secondYs)), {},
                             shown.secondSummary);
    points.emphasis = std::move(shown.emphasis);
    return points;
}

touchstone::ReadTally vswrTally(const touchstone::Sweep& sweep, StopFlag stop)
{
    touchstone::ReadTally tally;
    // Applies the same rule as showVswr(), so both ways of counting agree for the same sweep.
    forEachPoint(sweep, stop, [&tally](std::size_t, const touchstone::ReflectionPoint& point) {
        touchstone::countRuling(tally, touchstone::ruleOnVswr(point.gamma).ruling);
    });
    return tally;
}

std::vector<chart::IndexRange> pointsInBands(const touchstone::Sweep& sweep, const rf::BandPlan& bands)
{
    // Without a phase the Smith chart gets no points, so there are none to emphasise.
    if (!sweep.facts.phaseKnown)
        return {};
    const std::vector<std::pair<double, double>> merged = mergedBands(bands);
    // The first band not wholly below the frequency: found from the last one
    // while the frequencies rise, as they mostly do, else searched for.
    std::size_t band = 0;
    double previous = -std::numeric_limits<double>::infinity();
    auto inBand = [&](double frequency) {
        // Written as a negation so that NaN, as this frequency or the previous one, also leads to
        // a new search.
        if (!(frequency >= previous)) {
            // Searching by the upper edge works because merged bands do not overlap, so their
            // upper edges rise as well. With bands 7.0 to 7.2 and 14.0 to 14.35, a fall from 10 to
            // 7.1 brings the index back from 1 to 0.
            band = std::size_t(std::lower_bound(merged.begin(), merged.end(), frequency,
                                                [](const std::pair<double, double>& interval, double f) {
                                                    return interval.second < f;
                                                }) -
                               merged.begin());
        }
        previous = frequency;
        while (band < merged.size() && merged[band].second < frequency)
            ++band;
        // Both edges belong to the band. A frequency of 10 stops at the band from 14.0, which
        // begins above it, and so lies in none.
        return band < merged.size() && merged[band].first <= frequency;
    };
    std::vector<chart::IndexRange> ranges;
    const std::size_t count = sweep.points.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (!inBand(sweep.points[index].frequency))
            continue;
        // The end is one past the last point, so a range that ends at this index is carried on.
        // Points 4, 5, 6 and 9 give the ranges 4 to 7 and 9 to 10.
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
    // The x values are filled only for own points; otherwise y value i belongs to point i of the
    // sweep.
    const bool own = shown.source == PointSource::OwnPoints;
    std::vector<touchstone::VswrPoint> points(shown.ys.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {own ? shown.xs[i] : sweep.points[i].frequency, shown.ys[i]};
    return points;
}

} // namespace app
