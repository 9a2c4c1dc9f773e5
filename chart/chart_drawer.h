#pragma once

#include <QColor>
#include <Qt>

class QPainter;

namespace chart {

// What the after-draw hook may paint with: a brush, a pen and rectangle fills.
class IChartDrawer {
public:
    explicit IChartDrawer(QPainter& painter) : m_painter(painter) {}

    void SetBrushParams(Qt::BrushStyle style, const QColor& color);
    void SetPenParams(Qt::PenStyle style, const QColor& color, int width = 1);
    // Fills x1..x2-1, y1..y2-1 with the brush, like a Windows fill: the
    // right-most column and the bottom row are left out. Corners may come in
    // any order.
    void FillRect(int x1, int y1, int x2, int y2);

private:
    QPainter& m_painter;
};

} // namespace chart
