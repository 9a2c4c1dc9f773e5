#include "polyline_clip.h"

#include "dash_pattern.h"

#include <cmath>

namespace chart {

namespace {

// Which edge, if any, a clipped end was cut at; in the order of the
// Liang-Barsky terms below.
enum class Cut { Left, Right, Top, Bottom, None };

struct Clipped {
    double t0 = 0.0;
    double t1 = 1.0;
    Cut cut0 = Cut::None;
    Cut cut1 = Cut::None;
};

// Liang-Barsky: narrows [t0, t1] of the segment a + t (b - a) to the part
// inside the rectangle; false when nothing is left.
bool clipSegment(const QPointF& a, const QPointF& b, const QRectF& rect, Clipped& c)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                         rect.bottom() - a.y()};
    const bool aOutside[4] = {a.x() < rect.left(), a.x() > rect.right(), a.y() < rect.top(), a.y() > rect.bottom()};
    const bool bOutside[4] = {b.x() < rect.left(), b.x() > rect.right(), b.y() < rect.top(), b.y() > rect.bottom()};
    for (int i = 0; i < 4; ++i) {
        // Both ends beyond one edge: t would not tell once it rounds to 0 or 1.
        if (aOutside[i] && bOutside[i])
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        const Cut edge = static_cast<Cut>(i);
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        // Against an end far beyond the other, t rounds to 0 or 1 although
        // the near end lies outside: it is cut all the same.
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > c.t1)
                return false;
            if (t > c.t0 || (aOutside[i] && c.cut0 == Cut::None)) {
                c.t0 = t;
                c.cut0 = edge;
            }
        } else {
            if (t < c.t0)
                return false;
            if (t < c.t1 || (bOutside[i] && c.cut1 == Cut::None)) {
                c.t1 = t;
                c.cut1 = edge;
            }
        }
    }
    return true;
}

bool isInside(const QPointF& p, const QRectF& rect)
{
    return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top() && p.y() <= rect.bottom();
}

bool isFinite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Not-a-number, from an overflowing difference, goes to lo.
double nearest(double value, double lo, double hi)
{
    if (!(value >= lo))
        return lo;
    return value <= hi ? value : hi;
}

// The point at t, cut at `cut`. Ends far off the rectangle (1e20 pixels and
// more in a deep zoom) leave a + t (b - a) with no correct digit in the
// direction that was cut, so that coordinate is the edge itself; rounding
// cannot then move the point off the rectangle either.
QPointF pointAt(const QPointF& a, const QPointF& b, double t, Cut cut, const QRectF& rect)
{
    if (cut == Cut::None)
        return t == 0.0 ? a : b;
    const double x = nearest(a.x() + t * (b.x() - a.x()), rect.left(), rect.right());
    const double y = nearest(a.y() + t * (b.y() - a.y()), rect.top(), rect.bottom());
    switch (cut) {
    case Cut::Left: return QPointF(rect.left(), y);
    case Cut::Right: return QPointF(rect.right(), y);
    case Cut::Top: return QPointF(x, rect.top());
    default: return QPointF(x, rect.bottom());
    }
}

} // namespace

void clipPolylines(const Polylines& lines, const QRectF& rect, Polylines& out, LineLengths* lengths)
{
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF* points = lines.line(line);
        const std::size_t length = lines.lineLength(line);
        bool open = false;
        for (std::size_t i = 1; i < length; ++i) {
            const QPointF& a = points[i - 1];
            const QPointF& b = points[i];
            Clipped c;
            const double length = lengths ? segmentLength(a, b) : 0.0;
            // Most segments lie wholly inside; they need no cutting.
            const bool inside = isInside(a, rect) && isInside(b, rect);
            if (!inside && (!isFinite(a) || !isFinite(b) || !clipSegment(a, b, rect, c))) {
                open = false;
                if (lengths)
                    lengths->travelled += length;
                continue;
            }
            if (!open || c.cut0 != Cut::None) {
                out.startLine();
                out.append(pointAt(a, b, c.t0, c.cut0, rect));
                if (lengths)
                    lengths->starts.push_back(lengths->travelled + c.t0 * length);
            }
            out.append(pointAt(a, b, c.t1, c.cut1, rect));
            open = c.cut1 == Cut::None;
            if (lengths)
                lengths->travelled += length;
        }
    }
}

} // namespace chart
