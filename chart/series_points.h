#pragma once

#include "data_extent.h"

#include <cstddef>
#include <vector>

namespace chart {

// A series' points with what the series works out of them when it takes
// them, worked out beforehand on any thread: a series then takes even
// millions of points at once, without a pass over them.
struct SeriesPoints {
    std::vector<double> xs;
    std::vector<double> ys; // as many as xs
    DataExtent xExtent;
    DataExtent yExtent;
    std::size_t drawableCount = 0;
    bool ascendingAndFinite = true;
};

// Takes the points in; allocates nothing.
SeriesPoints summarisePoints(std::vector<double> xs, std::vector<double> ys);

} // namespace chart
