/*
 * Passes brush and pen settings straight to the painter given at construction, whose current brush
 * FillRect then uses, so the brush has to be set before the fill.
 */
#include "chart_drawer.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace chart {

void IChartDrawer::SetBrushParams(Qt::BrushStyle style, const QColor& color)
{
    m_painter.setBrush(QBrush(color, style));
}

void IChartDrawer::SetPenParams(Qt::PenStyle style, const QColor& color, int width)
{
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidth(width);
    m_painter.setPen(pen);
}

void IChartDrawer::FillRect(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int width = std::max(x1, x2) - left;
    const int height = std::max(y1, y2) - top;
    // Corners sharing an x or a y paint nothing; x corners 5 and 2 fill columns 2 to 4.
    if (width > 0 && height > 0)
        m_painter.fillRect(QRect(left, top, width, height), m_painter.brush());
}

} // namespace chart
