#pragma once

#include "polylines.h"

#include <QPen>

#include <vector>

class QPainter;

namespace chart {

// Strokes the lines through QPainter, on any device. A dashed pen starts
// each line where its entry of `starts` (pixels along the pattern) says;
// solid lines go out as one path, which a vector file keeps as one element.
void strokeLines(QPainter& painter, const Polylines& lines, const QPen& pen,
                 const std::vector<double>* starts = nullptr);

} // namespace chart
