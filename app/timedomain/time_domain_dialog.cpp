#include "app/timedomain/time_domain_dialog.h"

#include "app/common/dialog_parts.h"
#include "app/feedline/typed_number.h"
#include "rf/line_presets.h"
#include "rf/time_domain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <limits>
#include <map>

namespace app {

namespace {

// The presets' velocity factors, each once, with the lines that have it.
std::map<double, QStringList> presetVelocityFactors()
{
    std::map<double, QStringList> factors;
    for (const rf::LinePreset& preset : rf::LinePresets)
        factors[preset.velocityFactor] << QString::fromUtf8(preset.name.data(), qsizetype(preset.name.size()));
    return factors;
}

} // namespace

TimeDomainDialog::TimeDomainDialog(const TimeDomainChoice& current, char decimalSeparator, QWidget* parent)
    : QDialog(parent), m_decimalSeparator(decimalSeparator), m_chosen(current)
{
    setObjectName(QStringLiteral("timeDomainDialog"));
    setWindowTitle(tr("Velocity factor and window"));

    m_velocityFactor = new QComboBox(this);
    m_velocityFactor->setObjectName(QStringLiteral("velocityFactor"));
    m_velocityFactor->setEditable(true);
    m_velocityFactor->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [factor, lines] : presetVelocityFactors())
        m_velocityFactor->addItem(QStringLiteral("%1   %2").arg(typedText(factor, decimalSeparator), lines.join(", ")),
                                  factor);
    m_velocityFactor->setEditText(typedText(current.axes.velocityFactor, decimalSeparator));
    // A preset puts its number in the field, where the user may change it.
    connect(m_velocityFactor, &QComboBox::activated, this, [this](int index) {
        m_velocityFactor->setEditText(typedText(m_velocityFactor->itemData(index).toDouble(), m_decimalSeparator));
    });
    auto* lineNote = new QLabel(tr("A curve with a feedline reads its distances with its line's velocity factor."),
                                this);
    lineNote->setWordWrap(true);

    m_window = new QComboBox(this);
    m_window->setObjectName(QStringLiteral("window"));
    m_window->addItem(tr("Rectangular (sharpest peaks)"), int(rf::TimeDomainWindowKind::Rectangular));
    m_window->addItem(tr("Hann"), int(rf::TimeDomainWindowKind::Hann));
    m_window->addItem(tr("Kaiser (side lobes set by \u03b2)"), int(rf::TimeDomainWindowKind::Kaiser));
    m_window->setCurrentIndex(m_window->findData(int(current.window.kind)));
    m_beta = new QDoubleSpinBox(this);
    m_beta->setObjectName(QStringLiteral("beta"));
    m_beta->setRange(0.0, rf::largestKaiserBeta);
    m_beta->setDecimals(1);
    m_beta->setSingleStep(0.5);
    m_beta->setValue(current.window.beta);
    m_beta->setEnabled(current.window.kind == rf::TimeDomainWindowKind::Kaiser);
    connect(m_window, &QComboBox::currentIndexChanged, this, [this] {
        m_beta->setEnabled(m_window->currentData().toInt() == int(rf::TimeDomainWindowKind::Kaiser));
    });

    m_problem = newProblemLabel(this);

    auto* buttons = newOkCancelButtons(this);

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Velocity factor:"), m_velocityFactor);
    fields->addRow(QString(), lineNote);
    fields->addRow(tr("&Window:"), m_window);
    fields->addRow(tr("Kaiser &\u03b2:"), m_beta);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
}

void TimeDomainDialog::accept()
{
    const QString typed = m_velocityFactor->currentText();
    const double factor =
        typedNumber(typed, m_decimalSeparator).value_or(std::numeric_limits<double>::quiet_NaN());
    if (const std::optional<std::string> problem = rf::velocityFactorProblem(factor)) {
        showProblem(m_problem, refusalText(*problem, typed), m_velocityFactor->lineEdit());
        return;
    }
    m_chosen.axes.velocityFactor = factor;
    m_chosen.window.kind = static_cast<rf::TimeDomainWindowKind>(m_window->currentData().toInt());
    if (m_chosen.window.kind == rf::TimeDomainWindowKind::Kaiser)
        m_chosen.window.beta = m_beta->value();
    QDialog::accept();
}

} // namespace app
