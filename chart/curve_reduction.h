#pragma once

#include "axis_mapping.h"
#include "line_values.h"
#include "polylines.h"

#include <cstddef>

namespace chart {

// Maps a curve's points to pixels and keeps only what the pixels need: of
// consecutive points falling into the same pixel column, the first, the
// lowest, the highest and the last, in their original order. A point that
// maps to no finite pixel is left out and breaks the line there. Everything
// left of visibleLeft counts as one column, and so does everything from
// visibleRight on, and only its first and last point are kept: no segment
// between such points can show, so a zoomed-in view costs no more than the
// full one. ascendingAndFinite promises x never falls and every value is
// finite; the result is the same, found reading far fewer x values. Of a
// log axis's pixels it asks values above 0; a y at or below 0 on a log axis
// needs the general way.
void reduceToPixelColumns(StridedValues xs, StridedValues ys, std::size_t count, const AxisMapping& xMapping,
                          const AxisMapping& yMapping, double visibleLeft, double visibleRight, bool ascendingAndFinite,
                          Polylines& out);

} // namespace chart
