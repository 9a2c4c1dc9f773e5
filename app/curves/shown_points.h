#pragma once

#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"

#include <vector>

namespace app {

// The points a chart series shows of a sweep, with the tally of the VSWR
// rule's verdicts on the sweep's points (its stoppedAtLine left at none).
struct ShownPoints {
    std::vector<double> xs;
    std::vector<double> ys;
    touchstone::ReadTally tally;
};

// Today the VSWR curve: frequency across and VSWR up, only the points the
// VSWR rule accepts. Built whole in storage of exactly their number; lack of
// memory throws std::bad_alloc.
ShownPoints shownPoints(const touchstone::Sweep& sweep);

} // namespace app
