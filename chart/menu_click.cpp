/*
 * Remembers whether the pointer ever left the press position; coming back to it does not make the
 * gesture a click again.
 */
#include "menu_click.h"

namespace chart {

void MenuClick::press(const QPoint& position)
{
    m_pressed = true;
    m_moved = false;
    m_press = position;
}

void MenuClick::moveTo(const QPoint& position)
{
    if (m_pressed && position != m_press)
        m_moved = true;
}

bool MenuClick::release()
{
    const bool click = m_pressed && !m_moved;
    m_pressed = false;
    return click;
}

} // namespace chart
