#pragma once

#include "app/markers/marker_set.h"
#include "app/tables/table_content.h"

#include <QStringList>

#include <vector>

namespace app {

class Curve;

// The marker table: one row per marker and curve, markers in number order
// and curves in the order given: marker, curve, MHz, the figures of the
// column groups `columns` names (keys of markerColumnGroups(), in that
// list's order whatever the order given), with a reference then the
// differences to it, and "best" on the row of the marker's lowest VSWR,
// shown or not. The differences are ΔVSWR, ΔRL, ΔR, ΔX and |ΔΓ|: the
// curve's value less the reference's read there the same way (R and X of
// the loads' own, the rest against the curve's resistance). Each value is
// read from the curve's reflection interpolated at the marker; "-" where the
// curve (or the reference) does not reach the marker, or the value has no
// finite result or does not apply.
TableContent markerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves,
                         const QStringList& columns, const Curve* reference = nullptr);

} // namespace app
