#pragma once

#include "data_extent.h"
#include "line_values.h"

#include <cstddef>
#include <vector>

namespace chart {

// A series' points with what the series works out of them when it takes
// them, worked out beforehand on any thread: a series then takes even
// millions of points at once, without a pass over them.
struct SeriesPoints {
    LineValues xs;
    LineValues ys; // as many as xs; a gap in the line is a y that is not finite
    // Points the line does not join to the point before them (a phase that
    // wraps round), ascending: both points are drawn, the segment is not.
    std::vector<std::size_t> breaks;
    DataExtent xExtent;
    DataExtent yExtent;
    std::size_t drawableCount = 0;
    bool ascendingAndFinite = true;
};

// Takes the points in; allocates nothing.
SeriesPoints summarisePoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks = {});

} // namespace chart
