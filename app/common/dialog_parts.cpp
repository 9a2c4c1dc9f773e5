/*
 * Builds the parts a checking dialog puts together itself: a problem label that starts hidden, and
 * buttons already wired to the dialog. Both belong to the Qt parent passed in. Neither is put into
 * a layout here, so the caller has to place them.
 */
#include "app/common/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

namespace app {

QLabel* newProblemLabel(QWidget* parent)
{
    auto* problem = new QLabel(parent);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #b00000"));
    problem->hide();
    return problem;
}

void showProblem(QLabel* problem, const QString& text, QLineEdit* field)
{
    problem->setText(text);
    problem->show();
    field->setFocus();
    field->selectAll();
}

QDialogButtonBox* newOkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace app
