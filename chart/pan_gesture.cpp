/*
 * Turns pointer positions into steps from the previous position, so begin() must set the starting
 * point first.
 */
#include "pan_gesture.h"

namespace chart {

void PanGesture::begin(const QPoint& press)
{
    m_active = true;
    m_previous = press;
}

QPoint PanGesture::moveTo(const QPoint& position)
{
    const QPoint moved = position - m_previous;
    m_previous = position;
    return moved;
}

} // namespace chart
