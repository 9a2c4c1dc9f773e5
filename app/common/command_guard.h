#pragma once

#include "app/common/error_dialog.h"

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace app {

// The one place where a command's error is caught: the command ends where the
// error arose, nothing is rolled back, and the error dialog shows the message.
// Qt does not let exceptions pass through its event handling, so every
// handler is wrapped here rather than catching in QApplication::notify.
template <typename Handler>
auto guarded(QWidget* dialogParent, Handler handler)
{
    return [dialogParent, handler = std::move(handler)](
               auto&&... args) -> decltype(handler(std::forward<decltype(args)>(args)...), void()) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& error) {
            showErrorDialog(dialogParent, QString::fromUtf8(error.what()));
        }
    };
}

} // namespace app
