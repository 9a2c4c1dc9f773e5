#pragma once

#include "polylines.h"

#include <QRectF>

namespace chart {

// Appends the parts of every line of `lines` that lie inside `rect`, each
// unbroken part as a line of its own. Keeps the painter away from far-off
// coordinates, which its fixed-point rasteriser cannot take.
void clipPolylines(const Polylines& lines, const QRectF& rect, Polylines& out);

} // namespace chart
