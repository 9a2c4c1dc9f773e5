#pragma once

#include "axis_mapping.h"
#include "polylines.h"

#include <cstddef>

namespace chart {

// Maps a curve's points to pixels and keeps only what the pixels need: of
// consecutive points falling into the same pixel column, the first, the
// lowest, the highest and the last, in their original order. A point that
// maps to no finite pixel is left out and breaks the line there.
void reduceToPixelColumns(const double* xs, const double* ys, std::size_t count,
                          const AxisMapping& xMapping, const AxisMapping& yMapping,
                          Polylines& out);

} // namespace chart
