#include "zoom_gesture.h"

#include <algorithm>

namespace chart {

void ZoomGesture::begin(const QPoint& press)
{
    m_active = true;
    m_first = m_second = press;
}

void ZoomGesture::moveTo(const QPoint& position)
{
    m_second = position;
}

bool ZoomGesture::finish(QRect& selection)
{
    m_active = false;
    if (m_second.x() > m_first.x() && m_second.y() > m_first.y()) {
        selection = QRect(m_first, m_second);
        return true;
    }
    return false;
}

QRect ZoomGesture::outline() const
{
    // Not QRect::normalized(), which moves the corners of a reversed
    // rectangle by a pixel.
    return QRect(QPoint(std::min(m_first.x(), m_second.x()), std::min(m_first.y(), m_second.y())),
                 QPoint(std::max(m_first.x(), m_second.x()), std::max(m_first.y(), m_second.y())));
}

} // namespace chart
