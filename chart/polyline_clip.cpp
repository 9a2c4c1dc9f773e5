#include "polyline_clip.h"

namespace chart {

namespace {

// Liang-Barsky: narrows [t0, t1] of the segment a + t (b - a) to the part
// inside the rectangle; false when nothing is left.
bool clipSegment(const QPointF& a, const QPointF& b, const QRectF& rect, double& t0, double& t1)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                         rect.bottom() - a.y()};
    t0 = 0.0;
    t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    return true;
}

bool isInside(const QPointF& p, const QRectF& rect)
{
    return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top() && p.y() <= rect.bottom();
}

QPointF pointAt(const QPointF& a, const QPointF& b, double t)
{
    if (t == 0.0)
        return a;
    if (t == 1.0)
        return b;
    return QPointF(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
}

} // namespace

void clipPolylines(const Polylines& lines, const QRectF& rect, Polylines& out)
{
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF* points = lines.line(line);
        const std::size_t length = lines.lineLength(line);
        bool open = false;
        for (std::size_t i = 1; i < length; ++i) {
            const QPointF& a = points[i - 1];
            const QPointF& b = points[i];
            double t0 = 0.0;
            double t1 = 1.0;
            // Most segments lie wholly inside; they need no cutting.
            const bool inside = isInside(a, rect) && isInside(b, rect);
            if (!inside && !clipSegment(a, b, rect, t0, t1)) {
                open = false;
                continue;
            }
            if (!open || t0 > 0.0) {
                out.startLine();
                out.append(pointAt(a, b, t0));
            }
            out.append(pointAt(a, b, t1));
            open = t1 == 1.0;
        }
    }
}

} // namespace chart
