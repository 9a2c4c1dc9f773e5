#pragma once

#include <QString>

class QFileDialog;

namespace app {

// Sets up `dialog` as the program's save dialogs are: Qt's own dialog (the
// same on every desktop, and testable), asking for one file, new or not,
// starting in `folder` where dialogStartFolder allows it. Make a fresh
// dialog each time: one used again keeps the completion list of its last use.
void prepareSaveDialog(QFileDialog& dialog, const QString& objectName, const QString& folder);

} // namespace app
