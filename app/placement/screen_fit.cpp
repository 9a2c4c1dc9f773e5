/*
 * Shifts a window into a work area, in fittedInside() after cutting it to the area's size.
 */
#include "app/placement/screen_fit.h"

#include <algorithm>

namespace app {

QRect keptInside(const QRect& window, const QRect& workArea)
{
    QRect placed = window;
    // The outer max() lets the left edge win when the window is too wide. In an area from 0 to
    // 1919, a window 400 wide at 1700 moves to 1919 - 400 + 1 = 1520.
    placed.moveLeft(std::max(workArea.left(), std::min(window.left(), workArea.right() - window.width() + 1)));
    placed.moveTop(std::max(workArea.top(), std::min(window.top(), workArea.bottom() - window.height() + 1)));
    return placed;
}

QRect fittedInside(const QRect& window, const QRect& workArea)
{
    return keptInside(QRect(window.topLeft(), window.size().boundedTo(workArea.size())), workArea);
}

} // namespace app
