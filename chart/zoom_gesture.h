#pragma once

#include <QPoint>
#include <QRect>

namespace chart {

// The left-button drag that selects a rectangle to zoom into. The second
// corner follows the moves only: the release point itself is not used.
class ZoomGesture {
public:
    bool isActive() const { return m_active; }
    void begin(const QPoint& press);
    void moveTo(const QPoint& position);
    // Ends the drag. True when it went right and down by at least one pixel
    // each way: then `selection` holds the corners, left-top to right-bottom.
    // False means the full view is to come back.
    bool finish(QRect& selection);

    // The rectangle spanned by the corners, in either order, for showing.
    QRect outline() const;

private:
    bool m_active = false;
    QPoint m_first;
    QPoint m_second;
};

} // namespace chart
