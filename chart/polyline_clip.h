#pragma once

#include "polylines.h"

#include <QRectF>

#include <vector>

namespace chart {

// How far along the lines the pieces kept start, in pixels, for a dashed pen
// to run its pattern on across the cuts.
struct LineLengths {
    // Along every line clipped so far, one after the other; carried from call
    // to call, so that parts of one curve clipped apart measure as one.
    double travelled = 0.0;
    // Where each line put out starts.
    std::vector<double> starts;
};

// Appends the parts of every line of `lines` that lie inside `rect`, each
// unbroken part as a line of its own. Keeps the painter away from far-off
// coordinates, which its fixed-point rasteriser cannot take. With `lengths`,
// also measures where the parts start.
void clipPolylines(const Polylines& lines, const QRectF& rect, Polylines& out, LineLengths* lengths = nullptr);

} // namespace chart
