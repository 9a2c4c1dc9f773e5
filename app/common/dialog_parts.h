#pragma once

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace app {

// The dialogs that check what is typed say what is wrong in a red line of
// their own, hidden until then (the tests find it as "problem").
QLabel* newProblemLabel(QWidget* parent);

// Shows `text` in the problem line and puts the cursor in `field`, all of it
// selected, so that typing replaces it.
void showProblem(QLabel* problem, const QString& text, QLineEdit* field);

// OK and Cancel, taking and leaving `dialog`.
QDialogButtonBox* newOkCancelButtons(QDialog* dialog);

} // namespace app
