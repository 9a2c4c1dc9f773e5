#pragma once

#include "app/curves/shown_points.h"
#include "app/curves/stop_flag.h"
#include "rf/reference_sweep.h"
#include "touchstone/sweep.h"

namespace app {

// A curve's difference to a reference as a quantity over frequency shows
// it, over the frequencies of `sweep`: at each point the quantity less the
// reference's (rf::CurveDifference: the reference read between its points,
// against the curve's resistance), a gap where either has no value or the
// reference does not reach; R and X with the difference of X as the second
// line, the phase difference with a break where it wraps round,
// ReflectionDifference |gamma - gamma of the reference|. Reflection, where
// the Smith chart shows the points themselves, has no difference: the
// sweep's own points; nor has the time domain, whose lines come from its
// view. `sweep` is what the quantity is worked out of (the
// load's own for R, X and |Z|).
//
// Writes over the points in `storage`, made ready by prepareStorage(); it
// allocates the reading of the reference at the curve's points (16 bytes a
// point) and, for a phase that wraps very often, more room, so that lack of
// memory throws std::bad_alloc. Touches no chart, so curves are filled side
// by side.
void fillDifferencePoints(ShownPoints& storage, const touchstone::Sweep& sweep, Quantity quantity,
                          const rf::ReferenceSweep& reference, StopFlag stop = nullptr);

} // namespace app
