#pragma once

#include "app/curves/shown_points.h"
#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"

#include <optional>

namespace app {

// What a new curve shows of a sweep, worked out ahead on any thread for the
// quantity and system impedance it is to be shown with; a new curve has no
// feedline. The Smith chart's emphasis is left to the curve, which knows
// the bands in use.
struct PreparedPoints {
    Quantity quantity = Quantity::Vswr;
    std::optional<double> systemImpedance;
    std::optional<touchstone::Sweep> throughLines;
    ShownPoints shown;
    touchstone::ReadTally tally;
};

// Throws std::bad_alloc.
PreparedPoints preparePoints(const touchstone::Sweep& sweep, Quantity quantity, std::optional<double> systemImpedance);

} // namespace app
