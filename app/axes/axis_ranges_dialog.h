#pragma once

#include "chart/axis_range.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace app {

// "Axis ranges": from and to of the axis across and of the value axis of
// the view shown, whether the frequency axis and the VSWR axis are log
// axes (each only where the view has it), and "Keep these ranges". OK with
// a field it cannot take shows why, selects the field and keeps the dialog
// open, changing nothing. After exec() returns Accepted, chosen() holds
// what to apply; a range whose fields were left as they showed is the
// range shown, to the last digit.
class AxisRangesDialog : public QDialog {
    Q_OBJECT
public:
    struct Axis {
        QString title;
        chart::Interval shown;
        // Whether the view has the log choice of this axis, and its state.
        bool logOffered = false;
        bool log = false;
    };
    struct Choice {
        chart::Interval across;
        chart::Interval up;
        bool acrossEdited = false;
        bool upEdited = false;
        bool logAcross = false;
        bool logUp = false;
        bool keep = false;
    };

    AxisRangesDialog(const Axis& across, const Axis& up, bool keep, char decimalSeparator, QWidget* parent);

    const Choice& chosen() const { return m_chosen; }

    void accept() override;

private:
    struct Row {
        Axis axis;
        QLineEdit* from;
        QLineEdit* to;
        QCheckBox* log;
    };
    Row makeRow(const Axis& axis, const QString& logText, const QString& name);
    // The row's range, or none after showing why not.
    std::optional<chart::Interval> readRow(const Row& row, bool& edited);

    char m_decimalSeparator;
    Row m_across;
    Row m_up;
    QCheckBox* m_keep;
    QLabel* m_problem;
    Choice m_chosen;
};

} // namespace app
