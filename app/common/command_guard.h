#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace app {

// Shows the error dialog for a command's error; lack of memory is told in
// words. Should even the dialog fail, the message goes to standard error.
void reportCommandError(QWidget* dialogParent, const std::exception& error) noexcept;
// The same, once the event being handled is done with: a dialog must not
// open in the middle of a paint or of Qt's own handling of an event.
void reportEventError(QWidget* dialogParent, const std::exception& error) noexcept;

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
            reportCommandError(dialogParent, error);
        }
    };
}

// The same guard for what runs inside Qt's event delivery (event filters and
// event handlers, tooltips, menus, what is drawn during a paint): the result
// of `handler`, or `fallback` when it throws, and the dialog comes after.
template <typename Result, typename Handler>
Result guardedEvent(QWidget* dialogParent, Result fallback, Handler&& handler) noexcept
{
    try {
        return handler();
    } catch (const std::exception& error) {
        reportEventError(dialogParent, error);
    }
    return fallback;
}

template <typename Handler>
void guardedEvent(QWidget* dialogParent, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportEventError(dialogParent, error);
    }
}

} // namespace app
