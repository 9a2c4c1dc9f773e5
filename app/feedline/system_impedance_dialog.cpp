/*
 * Lets the user pick one reference resistance for the curves through four radio buttons and a text
 * field. The constructor turns the current setting into a checked button, and accept() turns the
 * checked button back into m_chosen. The result is written only on OK, so it stays empty after
 * Cancel, which looks the same as choosing each file's own reference; callers must check what
 * exec() returned first.
 */
#include "app/feedline/system_impedance_dialog.h"

#include "app/common/dialog_parts.h"
#include "app/feedline/typed_number.h"
#include "rf/impedance.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace app {

SystemImpedanceDialog::SystemImpedanceDialog(std::optional<double> current, char decimalSeparator, QWidget* parent)
    : QDialog(parent), m_decimalSeparator(decimalSeparator)
{
    setWindowTitle(tr("System impedance"));
    auto* intro = new QLabel(tr("Show VSWR, return loss and the Smith chart of every curve against:"), this);
    intro->setWordWrap(true);
    // The four buttons share this dialog as parent, which is what makes Qt treat them as one
    // exclusive group.
    m_fileOwn = new QRadioButton(tr("Each file's own &reference"), this);
    m_fileOwn->setObjectName(QStringLiteral("fileOwn"));
    m_fifty = new QRadioButton(tr("&50 ohm"), this);
    m_fifty->setObjectName(QStringLiteral("fifty"));
    m_seventyFive = new QRadioButton(tr("&75 ohm"), this);
    m_seventyFive->setObjectName(QStringLiteral("seventyFive"));
    m_other = new QRadioButton(tr("&Other (ohm):"), this);
    m_other->setObjectName(QStringLiteral("other"));
    m_otherValue = new QLineEdit(this);
    m_otherValue->setObjectName(QStringLiteral("otherValue"));
    m_otherValue->setEnabled(false);
    // Connected before the initial choice is made below, so that checking "Other" there also
    // enables the field.
    connect(m_other, &QRadioButton::toggled, m_otherValue, &QLineEdit::setEnabled);
    connect(m_otherValue, &QLineEdit::textEdited, m_other, [this] { m_other->setChecked(true); });

    m_problem = newProblemLabel(this);

    auto* buttons = newOkCancelButtons(this);

    auto* choices = new QGridLayout;
    choices->addWidget(m_fileOwn, 0, 0, 1, 2);
    choices->addWidget(m_fifty, 1, 0, 1, 2);
    choices->addWidget(m_seventyFive, 2, 0, 1, 2);
    choices->addWidget(m_other, 3, 0);
    choices->addWidget(m_otherValue, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(choices);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    // The exact comparisons work because accept() stores these same constants. A 75 typed under
    // "Other" therefore comes back as the 75 ohm button, while 60 comes back as "Other" with its
    // text filled in.
    if (!current) {
        m_fileOwn->setChecked(true);
    } else if (*current == 50.0) {
        m_fifty->setChecked(true);
    } else if (*current == 75.0) {
        m_seventyFive->setChecked(true);
    } else {
        m_other->setChecked(true);
        m_otherValue->setText(typedText(*current, decimalSeparator));
    }
}

void SystemImpedanceDialog::accept()
{
    if (m_fileOwn->isChecked()) {
        m_chosen.reset();
    } else if (m_fifty->isChecked()) {
        m_chosen = 50.0;
    } else if (m_seventyFive->isChecked()) {
        m_chosen = 75.0;
    } else {
        // Text that is no number becomes NaN, so the one check below supplies the rule for
        // unreadable text and for unsuitable values alike.
        const double ohms = typedNumber(m_otherValue->text(), m_decimalSeparator)
                                .value_or(std::numeric_limits<double>::quiet_NaN());
        if (const std::optional<std::string> problem = rf::systemImpedanceProblem(ohms)) {
            showProblem(m_problem, refusalText(*problem, m_otherValue->text()), m_otherValue);
            // Returning before QDialog::accept() keeps the dialog open and leaves m_chosen as it
            // was.
            return;
        }
        m_chosen = ohms;
    }
    QDialog::accept();
}

} // namespace app
