#pragma once

#include "axis_range.h"

namespace chart {

struct PlaneView {
    Interval x;
    Interval y;
};

// The smallest view around `wanted` that shows as many data units per pixel
// across as up, on a box whose view ends lie widthPixels and heightPixels
// apart: the direction with pixels to spare widens about its centre. No view
// gets finer than minUnitsPerPixel, so that a deep zoom keeps the precision
// its geometry needs. `wanted` is ordered, non-empty and finite, the box at
// least a pixel each way; the result is finite too.
PlaneView withEqualScale(const PlaneView& wanted, double widthPixels, double heightPixels,
                         double minUnitsPerPixel);

} // namespace chart
