/*
 * Tells the user of an exception, at once for a command and after the current event for an event
 * handler. Each stage has a fallback: a dialog, then standard error, then the bare what() text if
 * preparing the message throws. An exception leaving these noexcept functions would end the
 * program.
 */
#include "app/common/command_guard.h"

#include "app/common/checked_write.h"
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

// A save that was refused or failed wrote nothing and changed nothing.
bool isHarmless(const std::exception& error)
{
    return dynamic_cast<const SaveError*>(&error) != nullptr;
}

void showOrPrint(QWidget* dialogParent, const QString& message, bool harmless) noexcept
{
    try {
        if (harmless)
            showWarning(dialogParent, message);
        else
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
        showOrPrint(dialogParent, messageOf(error), isHarmless(error));
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

void reportEventError(QWidget* dialogParent, const std::exception& error) noexcept
{
    try {
        // Message and kind are taken now, as the exception is gone when the timer fires. The
        // QPointer becomes null if the parent is destroyed before that.
        QTimer::singleShot(0, [parent = QPointer<QWidget>(dialogParent), message = messageOf(error),
                               harmless = isHarmless(error)] { showOrPrint(parent, message, harmless); });
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

} // namespace app
