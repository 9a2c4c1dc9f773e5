#pragma once

#include "app/markers/marker_set.h"
#include "app/tables/table_content.h"

#include <vector>

namespace app {

class Curve;

// The marker table: one row per marker and curve, markers in number order
// and curves in the order given: marker, curve, MHz, VSWR, return loss, R,
// X, and "best" on the row of the marker's lowest VSWR. Each value is read
// from the curve's reflection interpolated at the marker; "-" where the
// curve does not reach the marker, or the value has no finite result.
TableContent markerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves);

} // namespace app
