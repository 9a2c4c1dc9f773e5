/*
 * Lets the user type the ranges of two axes and returns them as one choice. Each axis gets a row
 * of two fields and a log box, and the row keeps a copy of the axis it was built from, so that on
 * OK the typed text can be compared with what was first shown. accept() reads the row across, then
 * the row up, and stores the choice after both have been read.
 */
#include "app/axes/axis_ranges_dialog.h"

#include "app/axes/typed_range.h"
#include "app/common/dialog_parts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {

AxisRangesDialog::AxisRangesDialog(const Axis& across, const Axis& up, bool keep, char decimalSeparator,
                                   QWidget* parent)
    : QDialog(parent), m_decimalSeparator(decimalSeparator)
{
    setWindowTitle(tr("Axis ranges"));
    m_across = makeRow(across, tr("&Log frequency"), QStringLiteral("across"));
    m_up = makeRow(up, tr("Log &VSWR axis (1 ... 20)"), QStringLiteral("up"));
    m_keep = new QCheckBox(tr("&Keep these ranges when files are loaded"), this);
    m_keep->setObjectName(QStringLiteral("keepRanges"));
    m_keep->setChecked(keep);

    m_problem = newProblemLabel(this);

    auto* buttons = newOkCancelButtons(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("From"), this), 0, 1);
    grid->addWidget(new QLabel(tr("To"), this), 0, 2);
    int row = 1;
    // Each axis takes two grid rows, fields above and log box below, so the second axis starts at
    // row 3.
    for (const Row* shown : {&m_across, &m_up}) {
        auto* title = new QLabel(shown->axis.title, this);
        title->setBuddy(shown->from);
        grid->addWidget(title, row, 0);
        grid->addWidget(shown->from, row, 1);
        grid->addWidget(shown->to, row, 2);
        grid->addWidget(shown->log, row + 1, 1, 1, 2);
        row += 2;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_keep);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

AxisRangesDialog::Row AxisRangesDialog::makeRow(const Axis& axis, const QString& logText, const QString& name)
{
    Row row{axis, new QLineEdit(rangeFieldText(axis.shown.lo, m_decimalSeparator), this),
            new QLineEdit(rangeFieldText(axis.shown.hi, m_decimalSeparator), this), new QCheckBox(logText, this)};
    row.from->setObjectName(name + QStringLiteral("From"));
    row.to->setObjectName(name + QStringLiteral("To"));
    row.log->setObjectName(name + QStringLiteral("Log"));
    row.log->setChecked(axis.log);
    // A view without the choice shows none.
    row.log->setVisible(axis.logOffered);
    return row;
}

std::optional<chart::Interval> AxisRangesDialog::readRow(const Row& row, bool& edited)
{
    // The same formatting as in makeRow, so equal text means an untouched field. This matters
    // because the fields round: 7.12345678 shows as "7.123457", and an unedited row must give back
    // 7.12345678.
    const QString shownFrom = rangeFieldText(row.axis.shown.lo, m_decimalSeparator);
    const QString shownTo = rangeFieldText(row.axis.shown.hi, m_decimalSeparator);
    const bool log = row.axis.logOffered && row.log->isChecked();
    edited = row.from->text() != shownFrom || row.to->text() != shownTo;
    // What shows stands unless it cannot on the axis chosen.
    if (!edited && (!log || row.axis.shown.lo > 0.0))
        return row.axis.shown;
    const TypedRange typed =
        typedRange(row.axis.title, row.from->text(), row.to->text(), m_decimalSeparator, log);
    if (typed.range)
        return typed.range;
    // badField is 0 for "From" and 1 for "To", which picks the field the problem is shown at.
    showProblem(m_problem, typed.problem, typed.badField == 0 ? row.from : row.to);
    return std::nullopt;
}

void AxisRangesDialog::accept()
{
    // Filled locally, so a refused row leaves m_chosen as it was. The early returns also skip
    // QDialog::accept(), which keeps the dialog open.
    Choice choice;
    const std::optional<chart::Interval> across = readRow(m_across, choice.acrossEdited);
    if (!across)
        return;
    const std::optional<chart::Interval> up = readRow(m_up, choice.upEdited);
    if (!up)
        return;
    choice.across = *across;
    choice.up = *up;
    // A hidden box counts as off, whatever state it was given.
    choice.logAcross = m_across.axis.logOffered && m_across.log->isChecked();
    choice.logUp = m_up.axis.logOffered && m_up.log->isChecked();
    choice.keep = m_keep->isChecked();
    m_chosen = choice;
    QDialog::accept();
}

} // namespace app
