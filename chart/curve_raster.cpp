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

} // namespace

bool CurveRaster::canDraw(const QPen& pen)
{
    const qreal width = pen.widthF();
    return pen.style() == Qt::SolidLine && width <= kMaxWidth && width == std::floor(width);
}

void CurveRaster::begin(const QSize& size)
{
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    // Taken once: scanLine() checks for sharing on every call.
    m_pixels = reinterpret_cast<QRgb*>(m_image.bits());
    m_stride = m_image.bytesPerLine() / static_cast<int>(sizeof(QRgb));
    m_width = m_image.width();
    m_height = m_image.height();
}

void CurveRaster::draw(const Polylines& lines, const QPoint& origin, const QPen& pen)
{
    const QRgb color = qPremultiply(pen.color().rgba());
    // Width 0 is QPainter's one-pixel cosmetic pen.
    const int width = std::max(1, pen.width());
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF* points = lines.line(line);
        const std::size_t length = lines.lineLength(line);
        for (std::size_t i = 1; i < length; ++i) {
            drawSegment(nearestPixel(points[i - 1].x()) - origin.x(), nearestPixel(points[i - 1].y()) - origin.y(),
                        nearestPixel(points[i].x()) - origin.x(), nearestPixel(points[i].y()) - origin.y(),
                        color, width);
        }
    }
}

void CurveRaster::drawSegment(int x0, int y0, int x1, int y1, QRgb color, int width)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        stamp(x0, y0, color, width);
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
