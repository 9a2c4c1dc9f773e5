/*
 * Reports a caught exception in a dialog, at once or from a zero timer after the current event.
 * Steps that can throw have a plainer fallback, ending at standard error, so no std::exception
 * leaves these noexcept functions.
 */
#include "app/common/command_guard.h"

#include "app/common/error_dialog.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <new>

namespace app {

namespace {

QString messageOf(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Not enough memory");
    return QString::fromUtf8(error.what());
}

void showOrPrint(QWidget* dialogParent, const QString& message) noexcept
{
    try {
        showErrorDialog(dialogParent, message);
        return;
    } catch (const std::exception&) {
    }
    try {
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    } catch (const std::exception&) {
    }
}

} // namespace

void reportCommandError(QWidget* dialogParent, const std::exception& error) noexcept
{
    try {
        showOrPrint(dialogParent, messageOf(error));
    } catch (const std::exception&) {
        // Prints what() as it is, since building or passing on the QString has just failed.
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void reportEventError(QWidget* dialogParent, const std::exception& error) noexcept
{
    try {
        // The exception is gone when the timer fires, so its text is captured now; the QPointer
        // turns null if the parent is destroyed first.
        QTimer::singleShot(0, [parent = QPointer<QWidget>(dialogParent), message = messageOf(error)] {
            showOrPrint(parent, message);
        });
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

} // namespace app
