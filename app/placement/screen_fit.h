#pragma once

#include <QRect>

namespace app {

// `window` moved the least so that it lies inside `workArea`; a window larger
// than the area keeps its top-left corner in it.
QRect keptInside(const QRect& window, const QRect& workArea);

// `window` made no larger than `workArea` and then kept inside it, so that a
// window designed for a larger screen shows whole, title bar and all.
QRect fittedInside(const QRect& window, const QRect& workArea);

} // namespace app
