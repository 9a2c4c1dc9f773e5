#pragma once

#include "dash_pattern.h"
#include "polylines.h"

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QSize>

#include <vector>

namespace chart {

// A transparent layer the size of the plotting area's inside into which
// curves are drawn pixel by pixel: a wide line is a square nib moved along a
// Bresenham line. Dense curves drawn through QPainter's stroker cost several
// times the whole repaint budget; this costs a few nanoseconds a pixel.
class CurveRaster {
public:
    // Whether a pen can be drawn here: solid or dashed, of a whole width of
    // 1 to 4.
    static bool canDraw(const QPen& pen);

    // Starts a picture: the layer is resized if needed and cleared. False
    // when the memory for a layer of that size cannot be had: nothing is
    // drawn then, and the caller's picture lacks its curves.
    bool begin(const QSize& size);
    // Draws the lines, given in the widget's pixels, with the layer's top-left
    // corner at `origin`. Lines may reach past the layer: what falls outside
    // is left out. They are meant to be clipped near the layer; a coordinate
    // beyond +-2^20 is held there, which bends that line but keeps the
    // arithmetic sound. A dashed pen starts each line at its entry of
    // `starts` along its pattern, or at the pattern's start without them.
    void draw(const Polylines& lines, const QPoint& origin, const QPen& pen,
              const std::vector<double>* starts = nullptr);
    const QImage& image() const { return m_image; }

private:
    template <int Width>
    void drawSolidLine(const QPointF* points, std::size_t length, const QPoint& origin, QRgb color);
    // Leaves `cursor` at the segment's end, where the next one goes on.
    template <int Width>
    void drawDashedSegment(const QPointF& from, const QPointF& to, const QPoint& origin, QRgb color,
                           DashPattern::Cursor& cursor);
    // Whether a nib moved from one pixel to the other stays wholly inside:
    // then no pixel needs checking.
    template <int Width>
    bool nibStaysInside(int x0, int y0, int x1, int y1) const;
    template <int Width>
    void stampInside(int x, int y, QRgb color);
    // The nib moved over `columns` x `rows` pixels from (x, y) on, inside.
    template <int Width>
    void fillInside(int x, int y, int columns, int rows, QRgb color);
    void stamp(int x, int y, QRgb color, int width);

    QImage m_image;
    QRgb* m_pixels = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace chart
