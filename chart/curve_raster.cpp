#include "curve_raster.h"

#include <cmath>
#include <cstdlib>

namespace chart {

namespace {

constexpr int kMaxWidth = 4;

// Rounds a coordinate of a clipped line, which lies within a few pixels of
// the layer, so a shift to positive values lets truncation do the rounding
// without a library call per point. Anything farther off (or not a number)
// is held to +-2^20 first: the line's slope is then lost, but no integer
// here can overflow.
int nearestPixel(double coordinate)
{
    constexpr double kShift = 1 << 20;
    const double shifted = coordinate + kShift + 0.5;
    const double held = shifted >= 0.0 ? (shifted <= 2 * kShift ? shifted : 2 * kShift) : 0.0;
    return static_cast<int>(held) - static_cast<int>(kShift);
}

// Visits the pixels of a Bresenham line from (x0, y0) to (x1, y1), both
// ends included, with their number of steps from the start.
template <typename Visit>
void walkLine(int x0, int y0, int x1, int y1, Visit visit)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int step = 0;; ++step) {
        visit(x0, y0, step);
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

} // namespace

bool CurveRaster::canDraw(const QPen& pen)
{
    const qreal width = pen.widthF();
    return pen.style() != Qt::NoPen && width <= kMaxWidth && width == std::floor(width);
}

bool CurveRaster::begin(const QSize& size)
{
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull() && !size.isEmpty()) {
        m_pixels = nullptr;
        m_stride = m_width = m_height = 0;
        return false;
    }
    m_image.fill(Qt::transparent);
    // Taken once: scanLine() checks for sharing on every call.
    m_pixels = reinterpret_cast<QRgb*>(m_image.bits());
    m_stride = m_image.bytesPerLine() / static_cast<int>(sizeof(QRgb));
    m_width = m_image.width();
    m_height = m_image.height();
    return true;
}

void CurveRaster::draw(const Polylines& lines, const QPoint& origin, const QPen& pen,
                       const std::vector<double>* starts)
{
    const QRgb color = qPremultiply(pen.color().rgba());
    // Width 0 is QPainter's one-pixel cosmetic pen.
    const int width = std::max(1, pen.width());
    const DashPattern dashes(pen);
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF* points = lines.line(line);
        const std::size_t length = lines.lineLength(line);
        if (dashes.isDashed()) {
            DashPattern::Cursor cursor(dashes, starts && line < starts->size() ? (*starts)[line] : 0.0);
            for (std::size_t i = 1; i < length; ++i) {
                switch (width) {
                case 1: drawDashedSegment<1>(points[i - 1], points[i], origin, color, cursor); break;
                case 2: drawDashedSegment<2>(points[i - 1], points[i], origin, color, cursor); break;
                case 3: drawDashedSegment<3>(points[i - 1], points[i], origin, color, cursor); break;
                default: drawDashedSegment<4>(points[i - 1], points[i], origin, color, cursor); break;
                }
            }
            continue;
        }
        switch (width) {
        case 1: drawSolidLine<1>(points, length, origin, color); break;
        case 2: drawSolidLine<2>(points, length, origin, color); break;
        case 3: drawSolidLine<3>(points, length, origin, color); break;
        default: drawSolidLine<4>(points, length, origin, color); break;
        }
    }
}

template <int Width>
bool CurveRaster::nibStaysInside(int x0, int y0, int x1, int y1) const
{
    const int reachBack = Width / 2;
    const int reachOn = Width - Width / 2;
    return std::min(x0, x1) >= reachBack && std::max(x0, x1) + reachOn <= m_width && std::min(y0, y1) >= reachBack
           && std::max(y0, y1) + reachOn <= m_height;
}

template <int Width>
void CurveRaster::stampInside(int x, int y, QRgb color)
{
    QRgb* corner = m_pixels + (y - Width / 2) * m_stride + (x - Width / 2);
    for (int row = 0; row < Width; ++row) {
        for (int column = 0; column < Width; ++column)
            corner[row * m_stride + column] = color;
    }
}

template <int Width>
void CurveRaster::fillInside(int x, int y, int columns, int rows, QRgb color)
{
    QRgb* corner = m_pixels + (y - Width / 2) * m_stride + (x - Width / 2);
    for (int row = 0; row < rows + Width - 1; ++row) {
        QRgb* pixels = corner + row * m_stride;
        for (int column = 0; column < columns + Width - 1; ++column)
            pixels[column] = color;
    }
}

template <int Width>
void CurveRaster::drawSolidLine(const QPointF* points, std::size_t length, const QPoint& origin, QRgb color)
{
    for (std::size_t i = 1; i < length; ++i) {
        const int x0 = nearestPixel(points[i - 1].x()) - origin.x();
        const int y0 = nearestPixel(points[i - 1].y()) - origin.y();
        const int x1 = nearestPixel(points[i].x()) - origin.x();
        const int y1 = nearestPixel(points[i].y()) - origin.y();
        // Most segments keep their nib wholly inside: then no pixel needs
        // checking, and the nib's size is known here. A reduced curve is
        // mostly upright segments within a pixel column: the nib's path is
        // then one rectangle, each pixel written once.
        if (!nibStaysInside<Width>(x0, y0, x1, y1))
            walkLine(x0, y0, x1, y1, [&](int x, int y, int) { stamp(x, y, color, Width); });
        else if (x0 == x1)
            fillInside<Width>(x0, std::min(y0, y1), 1, std::abs(y1 - y0) + 1, color);
        else if (y0 == y1)
            fillInside<Width>(std::min(x0, x1), y0, std::abs(x1 - x0) + 1, 1, color);
        else
            walkLine(x0, y0, x1, y1, [&](int x, int y, int) { stampInside<Width>(x, y, color); });
    }
}

template <int Width>
void CurveRaster::drawDashedSegment(const QPointF& from, const QPointF& to, const QPoint& origin, QRgb color,
                                    DashPattern::Cursor& cursor)
{
    const int x0 = nearestPixel(from.x()) - origin.x();
    const int y0 = nearestPixel(from.y()) - origin.y();
    const int x1 = nearestPixel(to.x()) - origin.x();
    const int y1 = nearestPixel(to.y()) - origin.y();
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // Measured on the unrounded points, as QPainter measures its dashes.
    const double length = segmentLength(from, to);
    const double perStep = steps > 0 ? length / steps : 0.0;
    const bool inside = nibStaysInside<Width>(x0, y0, x1, y1);
    if (inside && (x0 == x1 || y0 == y1)) {
        // Upright or level: each dash is one rectangle.
        const int stepX = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
        const int stepY = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
        const auto fillSteps = [&](int first, int last) {
            const int xa = x0 + stepX * first;
            const int xb = x0 + stepX * last;
            const int ya = y0 + stepY * first;
            const int yb = y0 + stepY * last;
            fillInside<Width>(std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa) + 1, std::abs(yb - ya) + 1, color);
        };
        int dashFrom = -1;
        for (int step = 0; step <= steps; ++step) {
            if (step > 0)
                cursor.advance(perStep);
            if (cursor.inks()) {
                if (dashFrom < 0)
                    dashFrom = step;
            } else if (dashFrom >= 0) {
                fillSteps(dashFrom, step - 1);
                dashFrom = -1;
            }
        }
        if (dashFrom >= 0)
            fillSteps(dashFrom, steps);
        return;
    }
    walkLine(x0, y0, x1, y1, [&](int x, int y, int step) {
        if (step > 0)
            cursor.advance(perStep);
        if (!cursor.inks())
            return;
        if (inside)
            stampInside<Width>(x, y, color);
        else
            stamp(x, y, color, Width);
    });
}

void CurveRaster::stamp(int x, int y, QRgb color, int width)
{
    // Like QPainter's wide line: a line at y covers rows y - width / 2 up to
    // below y + width / 2, and the same across.
    const int left = std::max(x - width / 2, 0);
    const int right = std::min(x - width / 2 + width, m_width);
    const int top = std::max(y - width / 2, 0);
    const int bottom = std::min(y - width / 2 + width, m_height);
    for (int row = top; row < bottom; ++row) {
        QRgb* pixels = m_pixels + row * m_stride;
        for (int column = left; column < right; ++column)
            pixels[column] = color;
    }
}

} // namespace chart
