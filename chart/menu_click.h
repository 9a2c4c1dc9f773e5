#pragma once

#include <QPoint>

namespace chart {

// A right click that asks for the chart's menu: pressed and released without
// the pointer moving in between. Any move makes it a pan instead.
class MenuClick {
public:
    void press(const QPoint& position);
    void moveTo(const QPoint& position);
    // True when the release ends a click that never moved.
    bool release();

private:
    bool m_pressed = false;
    bool m_moved = false;
    QPoint m_press;
};

} // namespace chart
