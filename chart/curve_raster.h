#pragma once

#include "polylines.h"

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QSize>

namespace chart {

// A transparent layer the size of the plotting area's inside into which
// curves are drawn pixel by pixel: a wide line is a square nib moved along a
// Bresenham line. Dense curves drawn through QPainter's stroker cost several
// times the whole repaint budget; this costs a few nanoseconds a pixel.
class CurveRaster {
public:
    // Whether a pen can be drawn here: solid, of a whole width of 1 to 4.
    static bool canDraw(const QPen& pen);

    // Starts a picture: the layer is resized if needed and cleared.
    void begin(const QSize& size);
    // Draws the lines, given in the widget's pixels, with the layer's top-left
    // corner at `origin`. Lines may reach past the layer: what falls outside
    // is left out. They are meant to be clipped near the layer; a coordinate
    // beyond +-2^20 is held there, which bends that line but keeps the
    // arithmetic sound.
    void draw(const Polylines& lines, const QPoint& origin, const QPen& pen);
    const QImage& image() const { return m_image; }

private:
    void drawSegment(int x0, int y0, int x1, int y1, QRgb color, int width);
    void stamp(int x, int y, QRgb color, int width);

    QImage m_image;
    QRgb* m_pixels = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace chart
