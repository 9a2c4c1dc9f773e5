#pragma once

#include <QRect>

namespace app {

// `window` moved the least so that it lies inside `workArea`; a window larger
// than the area keeps its top-left corner in it.
QRect keptInside(const QRect& window, const QRect& workArea);

} // namespace app
