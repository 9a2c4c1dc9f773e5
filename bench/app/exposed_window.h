#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace bench {

// Shows the window and waits until the platform has exposed it: before
// that, repaint() paints nothing at all.
inline void showExposed(QWidget& window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace bench
