#pragma once

#include "app/curves/stop_flag.h"
#include "chart/curve_parts.h"
#include "chart/series_points.h"
#include "rf/band_plan.h"
#include "rf/reference_sweep.h"
#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {

// A sweep a curve keeps, shared with the chart lines that read it.
using SharedSweep = std::shared_ptr<const touchstone::Sweep>;

// What a curve's chart series shows of its reflection. Every quantity but
// VSWR is drawn over frequency for every point the sweep holds, a point
// without a finite value as a gap, and the phase with a break where it wraps
// round; Reflection draws gamma itself, real part across and imaginary part
// up, for the Smith chart, one series point per sweep point. TimeDomain has
// no points worked out here: the time-domain view works its lines out off
// the window's thread and hands them to the curve. QualityFactor is |X| / R,
// ReflectionMagnitude |gamma|. ReflectionDifference is
// |gamma - gamma of a reference| over frequency, shown only against a
// reference (difference_points.h): alone, no points.
enum class Quantity {
    Vswr,
    ReturnLoss,
    ResistanceAndReactance,
    ImpedanceMagnitude,
    Phase,
    Reflection,
    TimeDomain,
    QualityFactor,
    ReflectionMagnitude,
    ReflectionDifference
};

// A reference the curves show their differences to, shared by them all and
// kept alive by each while it shows against it.
using SharedReference = std::shared_ptr<const rf::ReferenceSweep>;

// The quantities over frequency, which have a difference to a reference.
bool hasDifference(Quantity quantity);

// R, X, |Z| and Q are what the load is: worked out of its own reflection
// (through the feedline, against the file's reference resistance), never of
// the one against the system impedance, which leaves no digit of them at an
// impedance far from the load's.
bool readsTheLoadsOwn(Quantity quantity);

// R and X, |Z|, the phase, Q and the Smith chart: a sweep without phase (of
// SWR alone) shows nothing as these.
bool needsPhase(Quantity quantity);

// Where the points of a curve's line are: each point of the sweep at its
// frequency, with a value worked out for it (most quantities; a gap is a
// value that is not a number); points of the line's own, where they are not
// one for one (a VSWR curve that leaves points out); or the sweep's own
// reflection (the Smith chart). The chart reads the first and the last
// straight from the sweep, so a point is kept once: a new quantity over
// frequency adds only its values, 8 bytes a point.
enum class PointSource { OverFrequencies, OwnPoints, SweepReflection };

// The points a chart series shows of a sweep: for R and X also the values of
// the dashed X line, over the same frequencies; for the phase where it
// breaks; on the Smith chart the runs of points to emphasise.
struct ShownPoints {
    PointSource source = PointSource::OverFrequencies;
    std::vector<double> xs; // OwnPoints only
    std::vector<double> ys; // not for SweepReflection
    std::vector<double> secondYs;
    std::vector<std::size_t> breaks;
    std::vector<chart::IndexRange> emphasis;
    // What the chart works out of the lines, gathered while the points were
    // worked out, so that summarised() need not go over them again.
    chart::PointsSummary summary;
    chart::PointsSummary secondSummary;
    bool summaryGathered = false;
    // The VSWR rule's verdicts, where the VSWR was worked out.
    std::optional<touchstone::ReadTally> tally;
};

// What the VSWR curve does with a run of points its rule leaves out: a file
// shown as read joins the points around it, as the program always has;
// through a feedline or against a system impedance the run is a gap, so that
// no straight line across it (a flat 20:1 at 75 ohm, a diagonal over
// megahertz after a long lossy line) looks like data.
enum class LeftOutPoints { Joined, Gap };

// The rule for a sweep shown through `throughLines`, or as read without.
LeftOutPoints leftOutPointsOf(const SharedSweep& throughLines);

// Shown points with what the chart works out of them done already, on any
// thread, so that many curves' lines are summarised side by side and the
// window's thread only puts them on the chart.
struct SummarisedPoints {
    chart::SeriesPoints line;
    chart::SeriesPoints secondLine;
    std::vector<chart::IndexRange> emphasis;
};

// The lines of points worked out of `sweep`, reading it where the points
// come from it. Allocates nothing but the lines' small bookkeeping.
SummarisedPoints summarised(ShownPoints shown, const SharedSweep& sweep);

// A line's x or y read straight from the points of `sweep`: their
// frequencies, or the real or imaginary part of their reflection.
chart::LineValues frequenciesOf(const SharedSweep& sweep);
chart::LineValues reflectionRealPartsOf(const SharedSweep& sweep);
chart::LineValues reflectionImaginaryPartsOf(const SharedSweep& sweep);

// The points of `sweep` as `quantity`, against a reference when given one
// and the quantity has a difference (fillDifferencePoints()): for Vswr,
// frequency across and VSWR
// up, only the points the VSWR rule accepts (over the frequencies while it
// accepts them all); for ResistanceAndReactance R, and X as the second line;
// for Reflection the points in `emphasised` bands as emphasis; nothing for a
// quantity that needs the phase of a sweep without it. Built whole; lack of
// memory throws std::bad_alloc. It touches no chart, so that many curves can
// be worked out side by side.
ShownPoints shownPoints(const touchstone::Sweep& sweep, Quantity quantity = Quantity::Vswr,
                        const rf::BandPlan& emphasised = {}, StopFlag stop = nullptr,
                        LeftOutPoints leftOut = LeftOutPoints::Joined,
                        const rf::ReferenceSweep* against = nullptr);

// The same in two steps, into storage that may hold earlier points: fresh
// pages for millions of points cost more than working the points out, so a
// switch of quantity writes over the memory of the points it replaces.
// prepareStorage() makes room for every point and a break at one point in
// 16, and works out the emphasis; it throws std::bad_alloc, leaving the
// points in `storage` as they were. fillShownPoints() then writes the points
// and allocates nothing, but for a phase that wraps round more often than
// that: its storage grows, and lack of memory throws std::bad_alloc. A
// difference to a reference allocates as fillDifferencePoints() says.
void prepareStorage(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                    const rf::BandPlan& emphasised = {});
// The room part of it alone, for `count` points.
void makeRoomFor(ShownPoints& storage, std::size_t count, Quantity quantity);
void fillShownPoints(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                     StopFlag stop = nullptr, LeftOutPoints leftOut = LeftOutPoints::Joined,
                     const rf::ReferenceSweep* against = nullptr);

// fillShownPoints() a run of points at a time, for a sweep still being read:
// beginShownPoints() empties `storage` for `quantity`, and each
// appendShownPoints() adds the points [begin, end) of `sweep`, whose points
// before `begin` it was given before and which are still there.
void beginShownPoints(ShownPoints& storage, Quantity quantity);
void appendShownPoints(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity, std::size_t begin,
                       std::size_t end, StopFlag stop = nullptr, LeftOutPoints leftOut = LeftOutPoints::Joined);

// The VSWR rule's verdicts on every point of `sweep`, its stoppedAtLine left
// at none.
touchstone::ReadTally vswrTally(const touchstone::Sweep& sweep, StopFlag stop = nullptr);

// The runs of the sweep's points whose frequency lies in one of `bands`,
// as the Smith chart emphasises them; none for a sweep without phase, which
// the Smith chart does not show.
std::vector<chart::IndexRange> pointsInBands(const touchstone::Sweep& sweep, const rf::BandPlan& bands);

// The points the VSWR view shows of `sweep`, as the key figures, the band
// table and the lowest-VSWR search take them.
std::vector<touchstone::VswrPoint> vswrPoints(const touchstone::Sweep& sweep);

} // namespace app
