#pragma once

#include "touchstone/sweep.h"

namespace rf {

// Every point of `sweep` taken against `to` ohms (rereferenced(),
// impedance.h), in the same order: a reference's band figures to set beside
// a curve's at the curve's resistance. A point without a result keeps its
// frequency with a reflection that is not a number, so that the VSWR rule
// leaves it out and an interpolation passes no value across it. The facts
// say `to`.
touchstone::Sweep rereferenced(const touchstone::Sweep& sweep, double to);

} // namespace rf
