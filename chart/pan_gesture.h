#pragma once

#include <QPoint>

namespace chart {

// The right-button drag that moves the view with the pointer.
class PanGesture {
public:
    bool isActive() const { return m_active; }
    void begin(const QPoint& press);
    // The pixel distance moved since the previous position.
    QPoint moveTo(const QPoint& position);
    void finish() { m_active = false; }

private:
    bool m_active = false;
    QPoint m_previous;
};

} // namespace chart
