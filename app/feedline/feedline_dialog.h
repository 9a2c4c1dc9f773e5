#pragma once

#include "app/curves/curve_feedline.h"

#include <QDialog>
#include <QString>

#include <array>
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
    // A loss as this dialog put it into its field: the text, and the value
    // per 100 m it stands for, kept whole while the text is left as it is
    // (per 100 ft it shows rounded).
    struct ShownLoss {
        QString text;
        double perHundredMetres = 0.0;
    };

    void choosePreset(int index);
    void showLine(const rf::Feedline& line);
    bool inFeet() const;
    QString lossText(double perHundredMetres) const;
    void showLoss(std::size_t index, double perHundredMetres);
    // What a loss field holds, per 100 m; none for a field that is no number.
    std::optional<double> lossPerHundredMetres(std::size_t index, bool fieldInFeet) const;
    // The text of a loss field to read, in the length's unit.
    QString lossToRead(std::size_t index) const;
    // The losses shown again in the unit the length is in now.
    void unitChanged();
    void showLossLabels();
    // The list shows "Custom" while the values differ from those of the
    // preset last chosen, and that preset again once they match.
    void markCustomIfEdited();
    void chooseNone();
    // The message goes, and the height it took with it.
    void clearProblem();

    char m_decimalSeparator;
    double m_loss1Frequency;
    double m_loss2Frequency;
    QComboBox* m_preset;
    // The preset the values were taken from; -1 for none.
    int m_basePreset = -1;
    QLineEdit* m_impedance;
    QLineEdit* m_velocityFactor;
    std::array<QLineEdit*, 2> m_losses{};
    std::array<QLabel*, 2> m_lossLabels{};
    std::array<ShownLoss, 2> m_shownLosses;
    // The unit the loss fields show now.
    bool m_lossesInFeet = false;
    QLineEdit* m_length;
    QComboBox* m_unit;
    QRadioButton* m_remove;
    QRadioButton* m_add;
    QLabel* m_problem;
    // The dialog's height before a message made it taller.
    std::optional<int> m_heightWithoutProblem;
    std::optional<CurveFeedline> m_chosen;
};

} // namespace app
