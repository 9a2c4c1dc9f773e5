#pragma once

#include "axis_mapping.h"
#include "line_values.h"
#include "polylines.h"

#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chart {

// Which pixels of a rectangle a reduced curve already covers: scratch space
// for reduceToCoveredPixels, kept from call to call so that a repaint
// allocates nothing. A pixel is covered when it holds the current mark, so a
// new start clears the whole only when the marks have run out.
class CoveredPixels {
public:
    // What a reduction tests and sets, held in registers in its loop.
    struct Marks {
        std::uint8_t* marks;
        std::size_t width;
        std::uint8_t mark;
        bool isCovered(int x, int y) const { return marks[index(x, y)] == mark; }
        void cover(int x, int y) const { marks[index(x, y)] = mark; }
        std::size_t index(int x, int y) const
        {
            return static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
        }
    };

    // Starts afresh on a rectangle of that many pixels, none covered.
    Marks start(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    std::uint8_t m_mark = 0;
    std::vector<std::uint8_t> m_marks;
};

// For a curve whose points come in no x order, such as a sweep on the Smith
// chart: maps the points to pixels and keeps those the picture needs, in
// their order. Left out are a point whose pixel a kept point already covers
// while it lies within three pixels either way of the last point kept inside
// `clip`, and the inner points of a run beyond one edge of `clip` (no segment
// among them can show). A point's pixel is its coordinates rounded, counted
// from the clip's corner rounded down; it is asked first of a quick mapping,
// value * scale + (the pixel of value 0), and only where that does not leave
// the point out, of the exact one, whose coordinates a kept point carries.
// Drawn, the reduced curve strays from the full one by three pixels at most,
// and only where the full one covers the pixels anyway; a dense, noisy sweep
// keeps about a point per pixel it covers. A point that maps to no finite
// pixel is left out and breaks the line there.
void reduceToCoveredPixels(StridedValues xs, StridedValues ys, std::size_t count, const AxisMapping& xMapping,
                           const AxisMapping& yMapping, const QRectF& clip, CoveredPixels& covered,
                           Polylines& out);

} // namespace chart
