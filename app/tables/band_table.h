#pragma once

#include "app/tables/table_content.h"
#include "rf/band_plan.h"

#include <vector>

namespace app {

class Curve;

// The band table: for each band of `plan`, in its order, that at least one
// of `curves` reaches, one row per curve in the order given: the band, the
// curve, its lowest VSWR in the band and where, the share of the band at or
// under `threshold` in percent, "best" on the row of the band's lowest VSWR
// (emphasised), and the band's edges; "not reached" for a curve that does
// not reach the band, "above 20:1" (and a share of 0) for one whose points
// there are all past the VSWR curve's rule. With a reference, after the
// share the curve's lowest VSWR and share less the reference's in the same
// band ("ΔVSWR lowest", "Δ share under threshold"), the reference taken
// against the curve's resistance; "-" unless both have them.
TableContent bandTable(const rf::BandPlan& plan, const std::vector<const Curve*>& curves, double threshold,
                       const Curve* reference = nullptr);

// "2:1", "1.5:1" as the table's headers and the threshold box show it.
QString thresholdText(double threshold);

} // namespace app
