#pragma once

#include "app/timedomain/time_domain_line.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace app {

// "Velocity factor and window" of the time-domain view: the velocity factor
// distances are read with on curves without a feedline of their own (typed,
// or one of the feedline presets'), and the window over the sweep
// (rectangular, Hann, or Kaiser with its beta). OK with a velocity factor
// that is not one shows why and keeps the dialog open; after exec()
// returns Accepted, chosen() is the choice to apply.
class TimeDomainDialog : public QDialog {
    Q_OBJECT
public:
    TimeDomainDialog(const TimeDomainChoice& current, char decimalSeparator, QWidget* parent);

    const TimeDomainChoice& chosen() const { return m_chosen; }

    void accept() override;

private:
    char m_decimalSeparator;
    QComboBox* m_velocityFactor;
    QComboBox* m_window;
    QDoubleSpinBox* m_beta;
    QLabel* m_problem;
    TimeDomainChoice m_chosen;
};

} // namespace app
