#pragma once

#include "axis_range.h"
#include "line_values.h"

#include <cstddef>

namespace chart {

// A point of a chart's series: which series, which point, and how far in
// pixels from the place it was found for. No series is -1.
struct SeriesPoint {
    int series = -1;
    std::size_t index = 0;
    double pixels = 0.0;
    bool isFound() const { return series >= 0; }
};

// A point found near a place: its index and its squared distance in pixels.
struct NearIndex {
    std::size_t index = 0;
    double squaredPixels = 0.0;
};

// The first of the points nearest to (x, y), distances measured after
// scaling by the pixels per unit each way (on a log axis per decade, between
// the values' log10); points with a value that is not a number, or at or
// below 0 on a log axis, are passed over. False when no point has a finite
// distance.
bool nearestIndex(StridedValues xs, StridedValues ys, std::size_t count, double x, double y,
                  double xPixelsPerUnit, double yPixelsPerUnit, NearIndex& found,
                  AxisScale xScale = AxisScale::Linear, AxisScale yScale = AxisScale::Linear);

} // namespace chart
