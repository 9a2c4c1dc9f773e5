#pragma once

#include "chart/curve_parts.h"
#include "rf/band_plan.h"
#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <vector>

namespace app {

// What a curve's chart series shows of its reflection. Every quantity but
// VSWR is drawn over frequency for every point the sweep holds, a point
// without a finite value as a gap, and the phase with a gap where it wraps
// round; Reflection draws gamma itself, real part across and imaginary part
// up, for the Smith chart, one series point per sweep point.
enum class Quantity { Vswr, ReturnLoss, ResistanceAndReactance, ImpedanceMagnitude, Phase, Reflection };

// The points a chart series shows of a sweep, with the tally of the VSWR
// rule's verdicts on the sweep's points (its stoppedAtLine left at none);
// for R and X also the points of the dashed X line, and on the Smith chart
// the runs of points to emphasise.
struct ShownPoints {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> secondXs;
    std::vector<double> secondYs;
    std::vector<chart::IndexRange> emphasis;
    touchstone::ReadTally tally;
};

// The points of `sweep` as `quantity`: for Vswr, frequency across and VSWR
// up, only the points the VSWR rule accepts; for ResistanceAndReactance R,
// and X as the second line; for Reflection the points in `emphasised` bands
// as emphasis. Built whole; lack of memory throws std::bad_alloc. It touches
// no chart, so that many curves can be worked out side by side.
ShownPoints shownPoints(const touchstone::Sweep& sweep, Quantity quantity = Quantity::Vswr,
                        const rf::BandPlan& emphasised = {});

// The runs of the sweep's points whose frequency lies in one of `bands`,
// as the Smith chart emphasises them.
std::vector<chart::IndexRange> pointsInBands(const touchstone::Sweep& sweep, const rf::BandPlan& bands);

// The points the VSWR view shows of `sweep`, as the key figures, the band
// table and the lowest-VSWR search take them.
std::vector<touchstone::VswrPoint> vswrPoints(const touchstone::Sweep& sweep);

} // namespace app
