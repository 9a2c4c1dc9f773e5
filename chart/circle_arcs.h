#pragma once

#include "axis_mapping.h"
#include "polyline_clip.h"
#include "polylines.h"

#include <QRectF>

namespace chart {

// A circle in data units.
struct Circle {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 1.0;
};

// Appends what the mappings put inside `clip` (pixels) of the circle's arc
// from angle `from` to angle `to` (radians, counter-clockwise with y up,
// from <= to <= from + 2 pi), as polylines of pixels that stay within a
// fraction of a pixel of the circle. Only the visible part is sampled, so a
// circle thousands of times larger than the view costs no more than a small
// one. The mappings are to have the same scale across as up, of opposite sign.
// With `lengths`, each line put out gets its start's distance from `from`
// along the arc in pixels, so that dashes stay put on the circle whatever
// part of it shows.
void appendVisibleArc(const Circle& circle, double from, double to, const AxisMapping& x, const AxisMapping& y,
                      const QRectF& clip, Polylines& out, LineLengths* lengths = nullptr);

} // namespace chart
