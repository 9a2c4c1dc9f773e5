#pragma once

#include "app/markers/marker_set.h"
#include "app/tables/table_content.h"
#include "app/timedomain/time_domain_line.h"

#include <functional>
#include <vector>

namespace app {

class Curve;

// The marker table of the time-domain view: one row per marker and curve,
// markers in number order and curves in the order given: marker, curve,
// the marker's place across, and the curve's value there, read between its
// samples; "-" where the curve has no line there.
TableContent timeDomainMarkerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves,
                                   const std::function<const TimeDomainLine*(const Curve&)>& lineOf,
                                   const TimeDomainAxes& axes);

} // namespace app
