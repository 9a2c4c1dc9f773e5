#pragma once

#include "rf/band_plan.h"
#include "touchstone/vswr_point.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rf {

struct LowestPoint {
    double vswr;
    double frequency; // MHz
};

// The span around the lowest point where VSWR stays at or under 2. An open
// edge is the sweep's last point on that side: the window reaches at least
// that far.
struct Window2 {
    double lowEdge; // MHz
    double highEdge;
    bool lowEdgeOpen;
    bool highEdgeOpen;
};

struct BandFigures {
    std::string name; // the band's, from the plan
    double lower;     // MHz
    double upper;
    std::optional<double> lowestVswr; // none when no point lies in the band
    bool wholeBandUnder2;
};

struct KeyFigures {
    std::optional<LowestPoint> lowest;  // none without points
    std::optional<Window2> window2;     // only when the lowest VSWR is at most 2
    std::vector<BandFigures> bands;     // bands the sweep reaches into, in the plan's order
};

// The figures of a curve's accepted points; their order does not matter, and
// a point whose frequency is not a number is left out. The bands are those
// of `plan`.
KeyFigures keyFigures(const std::vector<touchstone::VswrPoint>& points, const BandPlan& plan = builtInBands());
// The same for a curve kept as the chart keeps it, `count` values each (MHz,
// VSWR), read where they lie: the frequencies `frequencyStride` doubles
// apart (such as inside a sweep's points), the VSWRs side by side.
KeyFigures keyFigures(const double* frequencies, std::size_t frequencyStride, const double* vswrs, std::size_t count,
                      const BandPlan& plan = builtInBands());

} // namespace rf
