#pragma once

#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <vector>

namespace rf {

// The sweep's points that the VSWR rule accepts, as VSWR, in file order:
// the program's VSWR curve and what its key figures are taken from.
std::vector<touchstone::VswrPoint> vswrCurve(const touchstone::Sweep& sweep);

} // namespace rf
