/*
 * Shows an error in a modal box that blocks its caller until it is answered; OK returns to the
 * caller, Abort ends the process.
 */
#include "app/error_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace app {

QString errorDialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
}

QString errorDialogTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void showErrorDialog(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, errorDialogTitle(), errorDialogText(message), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("errorDialog"));
    // Keeps a message holding "<" or "&" from being taken for rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Escape and closing the window count as OK, so only a click on Abort kills the program.
    box.setEscapeButton(ok);
    box.exec();
    // Ends at once with status 0, running no destructors or exit handlers.
    if (box.clickedButton() == abort)
        std::_Exit(0);
}

} // namespace app
