#include "plane_reduction.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// How far, in whole pixels either way, a covered point may lie from the
// last point kept and still be left out.
constexpr int kStray = 3;

enum Side : unsigned { Inside = 0, Left = 1, Right = 2, Above = 4, Below = 8 };

unsigned sidesBeyond(double px, double py, const QRectF& clip)
{
    return (px < clip.left() ? Left : Inside) | (px > clip.right() ? Right : Inside)
           | (py < clip.top() ? Above : Inside) | (py > clip.bottom() ? Below : Inside);
}

// The reduction's state between points; the loop over the points keeps the
// common case (inside, covered, close) to a few instructions.
class Reduction {
public:
    Reduction(StridedValues xs, StridedValues ys, const AxisMapping& x, const AxisMapping& y, Polylines& out)
        : m_xs(xs), m_ys(ys), m_x(x), m_y(y), m_out(out)
    {
    }

    void keep(double px, double py)
    {
        if (!m_open)
            m_out.startLine();
        m_open = true;
        m_out.append(QPointF(px, py));
    }

    // Puts out the last point of a run beyond an edge, if it is still due.
    void closeRun()
    {
        if (m_runEndDue)
            m_out.append(QPointF(m_x.toPixel(m_xs[m_runEnd]), m_y.toPixel(m_ys[m_runEnd])));
        m_runEndDue = false;
        m_runSides = Inside;
    }

    void breakLine()
    {
        closeRun();
        m_open = false;
    }

    // A point beyond one or more edges: it joins the run beyond one of them,
    // or starts one.
    void beyond(std::size_t i, double px, double py, unsigned sides)
    {
        if (m_open && (m_runSides & sides) != 0) {
            m_runSides &= sides;
            m_runEnd = i;
            m_runEndDue = true;
            return;
        }
        closeRun();
        keep(px, py);
        m_runSides = sides;
    }

    bool runOpen() const { return m_runSides != Inside; }

private:
    StridedValues m_xs;
    StridedValues m_ys;
    const AxisMapping& m_x;
    const AxisMapping& m_y;
    Polylines& m_out;
    bool m_open = false;
    unsigned m_runSides = Inside;
    std::size_t m_runEnd = 0;
    bool m_runEndDue = false;
};

} // namespace

CoveredPixels::Marks CoveredPixels::start(int width, int height)
{
    if (width != m_width || height != m_height || m_mark == 255) {
        // Sized first: should memory run out, the old marks and size still match.
        m_marks.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        m_width = width;
        m_height = height;
        m_mark = 0;
    }
    ++m_mark;
    return {m_marks.data(), static_cast<std::size_t>(width), m_mark};
}

void reduceToCoveredPixels(StridedValues xs, StridedValues ys, std::size_t count, const AxisMapping& xMapping,
                           const AxisMapping& yMapping, const QRectF& clip, CoveredPixels& covered,
                           Polylines& out)
{
    // Inside the clip the coordinates are small enough for int pixels,
    // counted from the covered rectangle's corner.
    const double left = std::floor(clip.left());
    const double top = std::floor(clip.top());
    const CoveredPixels::Marks marks = covered.start(static_cast<int>(std::ceil(clip.right()) - left) + 1,
                                                     static_cast<int>(std::ceil(clip.bottom()) - top) + 1);
    // The mappings as value * scale + offset, counted from that corner and a
    // half pixel on, so that truncation rounds: less exact far from the
    // origin, but only asked whether a point may be left out, which a pixel
    // a hair off does not change. Where they fail, the exact way decides.
    const double scaleX = xMapping.scale();
    const double scaleY = yMapping.scale();
    const double offsetX = xMapping.toPixel(0.0) - left + 0.5;
    const double offsetY = yMapping.toPixel(0.0) - top + 0.5;
    const double lowX = clip.left() - left + 0.5;
    const double highX = clip.right() - left + 0.5;
    const double lowY = clip.top() - top + 0.5;
    const double highY = clip.bottom() - top + 0.5;

    Reduction reduction(xs, ys, xMapping, yMapping, out);
    // The last point kept inside the clip; far off while there is none.
    constexpr int kNone = -1000;
    int lastX = kNone;
    int lastY = kNone;
    const auto isClose = [&](int x, int y) {
        return static_cast<unsigned>(x - lastX + kStray) <= 2 * kStray
               && static_cast<unsigned>(y - lastY + kStray) <= 2 * kStray;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const double fastX = xs[i] * scaleX + offsetX;
        const double fastY = ys[i] * scaleY + offsetY;
        // Not a number fails these as well.
        if (fastX >= lowX && fastX <= highX && fastY >= lowY && fastY <= highY) {
            const int x = static_cast<int>(fastX);
            const int y = static_cast<int>(fastY);
            if (isClose(x, y) && marks.isCovered(x, y))
                continue;
        }
        const double px = xMapping.toPixel(xs[i]);
        const double py = yMapping.toPixel(ys[i]);
        if (px >= clip.left() && px <= clip.right() && py >= clip.top() && py <= clip.bottom()) {
            const int x = static_cast<int>(px - left + 0.5);
            const int y = static_cast<int>(py - top + 0.5);
            if (isClose(x, y) && marks.isCovered(x, y))
                continue;
            if (reduction.runOpen())
                reduction.closeRun();
            marks.cover(x, y);
            reduction.keep(px, py);
            lastX = x;
            lastY = y;
            continue;
        }
        lastX = lastY = kNone;
        // p - p is 0 only for a finite p.
        if (px - px == 0.0 && py - py == 0.0)
            reduction.beyond(i, px, py, sidesBeyond(px, py, clip));
        else
            reduction.breakLine();
    }
    reduction.closeRun();
}

} // namespace chart
