#pragma once

#include "touchstone/sweep.h"

#include <vector>

namespace rf {

// The average of several sweeps of one load, as a sweep of its own: at the
// frequency of each point of the first sweep, in its order, the mean of the
// complex reflections of all of them, each read there as a marker reads it
// (ReferenceSweep, reference_sweep.h: the first at its own point, but where
// it repeats a frequency the first point there), then taken against the
// first sweep's reference resistance. A point is left out where any sweep
// does not reach its frequency or any of the values, or their mean, is not
// finite.
//
// The result is a one-port sweep against the first's reference resistance;
// none given, or a first without points, gives one without points. The
// sweeps are only read, so this may run on any thread. Costs one walk per
// sweep over its points and the first's; throws std::bad_alloc.
touchstone::Sweep averageOfSweeps(const std::vector<const touchstone::Sweep*>& sweeps);

} // namespace rf
