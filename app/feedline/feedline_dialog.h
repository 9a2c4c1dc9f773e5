#pragma once

#include "app/curves/curve_feedline.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace app {

// Asks for one curve's feedline: a preset or "Custom", its impedance,
// velocity factor and matched losses at two frequencies, the length in
// metres or feet, and whether the line is to be removed or added. Editing a
// preset's value makes the line a custom one. OK with a value the arithmetic
// cannot take shows why in the dialog and keeps it open; "None" takes the
// line off. After exec() returns Accepted, chosen() is what to apply.
class FeedlineDialog : public QDialog {
    Q_OBJECT
public:
    FeedlineDialog(const std::optional<CurveFeedline>& current, const QString& curveName, char decimalSeparator,
                   QWidget* parent);

    // The line the user accepted; none for "None".
    const std::optional<CurveFeedline>& chosen() const { return m_chosen; }

    void accept() override;

private:
    void choosePreset(int index);
    void showLine(const rf::Feedline& line);
    // The list shows "Custom" while the values differ from those of the
    // preset last chosen, and that preset again once they match.
    void markCustomIfEdited();
    void chooseNone();

    char m_decimalSeparator;
    double m_loss1Frequency;
    double m_loss2Frequency;
    QComboBox* m_preset;
    // The preset the values were taken from; -1 for none.
    int m_basePreset = -1;
    QLineEdit* m_impedance;
    QLineEdit* m_velocityFactor;
    QLineEdit* m_loss1;
    QLineEdit* m_loss2;
    QLineEdit* m_length;
    QComboBox* m_unit;
    QRadioButton* m_remove;
    QRadioButton* m_add;
    QLabel* m_problem;
    std::optional<CurveFeedline> m_chosen;
};

} // namespace app
