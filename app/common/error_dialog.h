#pragma once

#include <QString>

class QWidget;

namespace app {

// The text of the error dialog for an error's message.
QString errorDialogText(const QString& message);
// The dialog's title: the executable's file name without folder and extension.
QString errorDialogTitle();

// Shows the modal error dialog. Returns when the user picks "OK" (or
// Escape or the close box); "Abort" ends the program at once with exit code 0.
void showErrorDialog(QWidget* parent, const QString& message);

// The same dialog while the window stays usable, as for a load's error: its
// Cancel and Exit still work. Returns once it is answered, or the program is
// ending.
void showErrorDialogBesideWindow(QWidget* parent, const QString& message);
// A question with Yes and No that leaves the window usable the same way;
// true for Yes. Its object name is `name`.
bool askBesideWindow(QWidget* parent, const QString& name, const QString& question);

// A plain modal warning with "OK", for what went wrong without harm: a file
// that was not written.
void showWarning(QWidget* parent, const QString& message);

} // namespace app
