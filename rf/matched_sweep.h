#pragma once

#include "rf/key_figures.h"
#include "rf/l_network.h"
#include "touchstone/sweep.h"

#include <optional>
#include <vector>

namespace rf {

// A sweep as the source side of `network` sees it: at every point the load
// R0 (1 + G) / (1 - G) through the network's parts at that point's
// frequency, as a reflection against `reference` again. This is the matched
// curve; hand it the sweep as the curve shows it (through its feedline, and
// against the system impedance with that as `reference`). Points without a
// finite result (an open load, a value that overflows) are left out; the
// order of the points is kept.
touchstone::SweepPoints matchedSweep(const touchstone::SweepPoints& points,
                                                      double reference, const LNetwork& network,
                                                      const PartQuality& quality = {});

// The span around `frequency` (MHz) where the VSWR of `points` stays at or
// under `limit`, read as the key figures read a curve: the points the VSWR
// rule keeps, in frequency order, straight lines between neighbours. An open
// edge is the sweep's last point on that side. None where the curve is
// above the limit at `frequency` or does not reach it.
std::optional<Window2> bandwidthAround(const touchstone::SweepPoints& points, double frequency,
                                       double limit = 2.0);

} // namespace rf
