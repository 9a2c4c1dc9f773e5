#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace app {

// Asks what the curves' reflection is shown against: each file's own
// reference resistance (the default), 50 or 75 ohms, or another value above
// zero. OK with a value that is not one shows why and keeps the dialog
// open. After exec() returns Accepted, chosen() is what to apply.
class SystemImpedanceDialog : public QDialog {
    Q_OBJECT
public:
    SystemImpedanceDialog(std::optional<double> current, char decimalSeparator, QWidget* parent);

    // Ohms; none: each file's own reference.
    std::optional<double> chosen() const { return m_chosen; }

    void accept() override;

private:
    char m_decimalSeparator;
    QRadioButton* m_fileOwn;
    QRadioButton* m_fifty;
    QRadioButton* m_seventyFive;
    QRadioButton* m_other;
    QLineEdit* m_otherValue;
    QLabel* m_problem;
    std::optional<double> m_chosen;
};

} // namespace app
