/*
 * Paints itself as a filled bar or an outline, with the colour kept in the widget's palette, where
 * color() reads it back.
 */
#include "app/legend/legend_swatch.h"

#include <QPainter>

namespace app {

LegendSwatch::LegendSwatch(const QColor& color, QWidget* parent) : QWidget(parent)
{
    setColor(color);
}

void LegendSwatch::setColor(const QColor& color)
{
    QPalette swatchPalette = palette();
    swatchPalette.setColor(QPalette::Window, color);
    setPalette(swatchPalette);
}

QColor LegendSwatch::color() const
{
    return palette().color(QPalette::Window);
}

void LegendSwatch::setFilled(bool filled)
{
    if (filled == m_filled)
        return;
    m_filled = filled;
    update();
}

void LegendSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_filled) {
        painter.fillRect(rect(), color());
        return;
    }
    painter.setPen(QPen(color(), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen paints one column and one row beyond the rectangle's size, so 34 by 3 covers a
    // swatch of 35 by 4.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace app
