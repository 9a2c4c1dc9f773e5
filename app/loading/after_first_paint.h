#pragma once

#include <functional>

class QWidget;

namespace app {

// Runs `action` from the event loop once `window` has been painted, so that
// the window shows its frame and chart before what `action` starts; should
// no paint come (a window started minimised), after a moment all the same.
void runAfterFirstPaint(QWidget* window, std::function<void()> action);

} // namespace app
