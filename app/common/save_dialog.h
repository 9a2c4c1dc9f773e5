#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace app {

// Sets up `dialog` as the program's save dialogs are: Qt's own dialog (the
// same on every desktop, and testable), asking for one file, new or not,
// starting in `folder` where dialogStartFolder allows it. Make a fresh
// dialog each time: one used again keeps the completion list of its last use.
void prepareSaveDialog(QFileDialog& dialog, const QString& objectName, const QString& folder);

// What a save dialog asks for: its title, its object name (the tests find it
// by that), its filters and the suffix a name without one gets.
struct SaveQuestion {
    QString title;
    QString objectName;
    QStringList filters;
    QString suffix;
};

// Asks for a file to save in a fresh dialog prepared as above, offering
// `baseName` with the suffix; empty when the user cancels.
QString askSaveFileName(QWidget* parent, const SaveQuestion& question, const QString& folder,
                        const QString& baseName);

} // namespace app
