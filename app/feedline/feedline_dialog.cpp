/*
 * Lets the user describe one curve's feedline and hands it back through chosen(). A preset or the
 * current line fills the fields, edits decide whether the list names the preset or "Custom", and
 * OK passes the texts to readFeedlineInput(), which gives either a line or the problems to show.
 * Losses are held per 100 m but can be shown per 100 ft; m_shownLosses remembers the whole value
 * behind each shown text, so switching units back and forth does not add up rounding.
 * m_lossesInFeet says which unit the loss fields are in, and unitChanged() keeps it equal to the
 * unit list.
 */
#include "app/feedline/feedline_dialog.h"

#include "app/common/dialog_parts.h"
#include "app/feedline/feedline_input.h"
#include "app/feedline/typed_number.h"
#include "rf/feedline.h"
#include "rf/line_presets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace app {

namespace {

QString qString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// "Custom" is added after the presets, so its index equals their number: with five presets they
// are 0 to 4 and it is 5.
const int customIndex = static_cast<int>(rf::LinePresets.size());

QLineEdit* numberField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

FeedlineDialog::FeedlineDialog(const std::optional<CurveFeedline>& current, const QString& curveName,
                               char decimalSeparator, QWidget* parent)
    : QDialog(parent)
    , m_decimalSeparator(decimalSeparator)
    , m_loss1Frequency(current ? current->line.loss1.frequency : rf::LinePresets[0].loss1.frequency)
    , m_loss2Frequency(current ? current->line.loss2.frequency : rf::LinePresets[0].loss2.frequency)
{
    setWindowTitle(tr("Feedline of %1").arg(curveName));

    m_preset = new QComboBox(this);
    m_preset->setObjectName(QStringLiteral("preset"));
    for (const rf::LinePreset& preset : rf::LinePresets)
        m_preset->addItem(qString(preset.name));
    m_preset->addItem(qString(rf::CustomLineName));
    m_impedance = numberField("impedance", this);
    m_velocityFactor = numberField("velocityFactor", this);
    m_losses = {numberField("loss1", this), numberField("loss2", this)};
    m_length = numberField("length", this);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("unit"));
    m_unit->addItems({tr("metres"), tr("feet")});
    auto* lengthRow = new QHBoxLayout;
    lengthRow->addWidget(m_length, 1);
    lengthRow->addWidget(m_unit);

    m_remove = new QRadioButton(tr("&Remove the line (measured through it: show its far end)"), this);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_add = new QRadioButton(tr("&Add the line (measured at the load: show what its near end sees)"), this);
    m_add->setObjectName(QStringLiteral("add"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Line:"), m_preset);
    form->addRow(tr("&Impedance Zc (ohm):"), m_impedance);
    form->addRow(tr("&Velocity factor:"), m_velocityFactor);
    for (std::size_t i = 0; i < m_losses.size(); ++i) {
        m_lossLabels[i] = new QLabel(this);
        m_lossLabels[i]->setBuddy(m_losses[i]);
        form->addRow(m_lossLabels[i], m_losses[i]);
    }
    // A row holding a layout gets a label without a buddy, which would show
    // the mnemonic's "&".
    auto* lengthLabel = new QLabel(tr("Len&gth:"), this);
    lengthLabel->setBuddy(m_length);
    form->addRow(lengthLabel, lengthRow);

    m_problem = newProblemLabel(this);

    auto* buttons = newOkCancelButtons(this);
    QPushButton* none = buttons->addButton(tr("&None"), QDialogButtonBox::ResetRole);
    none->setObjectName(QStringLiteral("none"));
    none->setToolTip(tr("Show the file as read, without a line"));
    connect(none, &QPushButton::clicked, this, &FeedlineDialog::chooseNone);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_remove);
    layout->addWidget(m_add);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    // Filled before any signal is connected, so neither unitChanged() nor markCustomIfEdited()
    // runs on half-filled fields. That is also why m_lossesInFeet is set by hand, and before
    // showLine(), which needs it to choose the unit of the loss texts.
    if (current) {
        const int index = m_preset->findText(current->name);
        m_preset->setCurrentIndex(index < 0 ? customIndex : index);
        // Both "Custom" and a name not in the list give -1, and markCustomIfEdited() then leaves
        // the list alone.
        m_basePreset = index < customIndex ? index : -1;
        m_unit->setCurrentIndex(current->inFeet ? 1 : 0);
        m_lossesInFeet = current->inFeet;
        showLine(current->line);
        // The length comes back as the text it was typed as, not as a number converted and written
        // again.
        m_length->setText(current->lengthText);
    } else {
        choosePreset(0);
    }
    (current && current->line.direction == rf::LineDirection::Add ? m_add : m_remove)->setChecked(true);

    showLossLabels();

    // activated() comes only from the user's choice. With currentIndexChanged(), the list
    // switching itself to another entry in markCustomIfEdited() would call choosePreset() and
    // could overwrite what is being typed.
    connect(m_preset, qOverload<int>(&QComboBox::activated), this, &FeedlineDialog::choosePreset);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &FeedlineDialog::unitChanged);
    // textEdited() stays silent on setText(), so filling the fields from a preset does not count
    // as an edit.
    for (QLineEdit* field : {m_impedance, m_velocityFactor, m_losses[0], m_losses[1]})
        connect(field, &QLineEdit::textEdited, this, &FeedlineDialog::markCustomIfEdited);
    // A message speaks of the fields as they were at OK.
    for (QLineEdit* field : {m_impedance, m_velocityFactor, m_losses[0], m_losses[1], m_length})
        connect(field, &QLineEdit::textEdited, this, &FeedlineDialog::clearProblem);
    connect(m_preset, qOverload<int>(&QComboBox::activated), this, &FeedlineDialog::clearProblem);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &FeedlineDialog::clearProblem);
    m_length->setFocus();
}

// Choosing "Custom" returns at once: the fields keep their values as a start for editing, and
// m_basePreset stays, so an edit that matches that preset names it again.
void FeedlineDialog::choosePreset(int index)
{
    if (index < 0 || index >= customIndex)
        return;
    m_basePreset = index;
    const rf::LinePreset& preset = rf::LinePresets[static_cast<std::size_t>(index)];
    m_loss1Frequency = preset.loss1.frequency;
    m_loss2Frequency = preset.loss2.frequency;
    // The zero length and the direction only complete the call; showLine() shows neither, so the
    // length and direction the user has set remain.
    showLine(rf::feedlineFrom(preset, 0.0, rf::LineDirection::Remove));
}

void FeedlineDialog::showLine(const rf::Feedline& line)
{
    m_impedance->setText(typedText(line.characteristicImpedance, m_decimalSeparator));
    m_velocityFactor->setText(typedText(line.velocityFactor, m_decimalSeparator));
    showLoss(0, line.loss1.decibels);
    showLoss(1, line.loss2.decibels);
}

bool FeedlineDialog::inFeet() const
{
    return m_unit->currentIndex() == 1;
}

QString FeedlineDialog::lossText(double perHundredMetres) const
{
    if (!m_lossesInFeet)
        return typedText(perHundredMetres, m_decimalSeparator);
    // Per 100 ft a preset's figure has no short form; three decimals tell it.
    return typedText(std::round(perHundredMetres * rf::metresPerFoot * 1000.0) / 1000.0, m_decimalSeparator);
}

// The text is kept beside its value so that a field can later be recognised as untouched by
// comparing texts.
void FeedlineDialog::showLoss(std::size_t index, double perHundredMetres)
{
    m_shownLosses[index] = {lossText(perHundredMetres), perHundredMetres};
    m_losses[index]->setText(m_shownLosses[index].text);
}

// An untouched field gives back its whole value: 0.61 per 100 ft that stands for 2 dB per 100 m
// returns 2, while the shown text converted back would give about 2.0013. Only typed text is
// converted, by the unit the caller says the field is in.
std::optional<double> FeedlineDialog::lossPerHundredMetres(std::size_t index, bool fieldInFeet) const
{
    const QString text = m_losses[index]->text();
    if (text == m_shownLosses[index].text)
        return m_shownLosses[index].perHundredMetres;
    const std::optional<double> typed = typedNumber(text, m_decimalSeparator);
    if (!typed)
        return std::nullopt;
    return fieldInFeet ? *typed / rf::metresPerFoot : *typed;
}

// The counterpart for OK: typed text passes as it is, even when it is no number, so that
// readFeedlineInput() can report it. An untouched loss is converted afresh, without the
// three-decimal rounding of lossText().
QString FeedlineDialog::lossToRead(std::size_t index) const
{
    if (m_losses[index]->text() != m_shownLosses[index].text)
        return m_losses[index]->text();
    const double value = m_shownLosses[index].perHundredMetres;
    return typedText(m_lossesInFeet ? value * rf::metresPerFoot : value, m_decimalSeparator);
}

void FeedlineDialog::unitChanged()
{
    std::array<std::optional<double>, 2> values;
    // Read while m_lossesInFeet still holds the old unit, the one the texts are in; after the
    // switch below, a typed figure would be taken in the wrong unit.
    for (std::size_t i = 0; i < m_losses.size(); ++i)
        values[i] = lossPerHundredMetres(i, m_lossesInFeet);
    m_lossesInFeet = inFeet();
    for (std::size_t i = 0; i < m_losses.size(); ++i) {
        // A field that holds no number keeps its text, for the user to correct.
        if (values[i])
            showLoss(i, *values[i]);
    }
    showLossLabels();
}

void FeedlineDialog::showLossLabels()
{
    const std::array<double, 2> frequencies = {m_loss1Frequency, m_loss2Frequency};
    for (std::size_t i = 0; i < m_lossLabels.size(); ++i) {
        m_lossLabels[i]->setText(tr("Loss at %1 MHz (dB/%2):")
                                     .arg(typedText(frequencies[i], m_decimalSeparator), lossUnitLength(m_lossesInFeet)));
    }
}

void FeedlineDialog::markCustomIfEdited()
{
    if (m_basePreset < 0)
        return;
    const rf::LinePreset& preset = rf::LinePresets[static_cast<std::size_t>(m_basePreset)];
    // Compares numbers, not texts, so another way of writing the same value still matches; a field
    // that is no number gives an empty optional, which equals no value.
    const auto same = [this](const QLineEdit* field, double value) {
        return typedNumber(field->text(), m_decimalSeparator) == value;
    };
    const auto sameLoss = [this](std::size_t index, double value) {
        // The text test is for feet: a preset loss typed again as its rounded 0.61 converts to
        // about 2.0013, not 2, yet counts as the preset's.
        return m_losses[index]->text() == lossText(value) || lossPerHundredMetres(index, m_lossesInFeet) == value;
    };
    const bool asPreset = same(m_impedance, preset.characteristicImpedance)
                          && same(m_velocityFactor, preset.velocityFactor) && sameLoss(0, preset.loss1.decibels)
                          && sameLoss(1, preset.loss2.decibels);
    m_preset->setCurrentIndex(asPreset ? m_basePreset : customIndex);
}

void FeedlineDialog::clearProblem()
{
    if (m_problem->isHidden())
        return;
    m_problem->hide();
    // The layout is activated first so that it drops the hidden message's space; until then its
    // minimum height could stop the dialog from shrinking.
    if (m_heightWithoutProblem) {
        layout()->activate();
        resize(width(), *m_heightWithoutProblem);
        m_heightWithoutProblem.reset();
    }
}

// Calls the base class directly, as accept() below would read the fields and could refuse them.
// The result is Accepted with an empty chosen(), which a caller can tell from Cancel.
void FeedlineDialog::chooseNone()
{
    m_chosen.reset();
    QDialog::accept();
}

// Closes the dialog only when every field could be read; otherwise it stays open and m_chosen is
// unchanged.
void FeedlineDialog::accept()
{
    FeedlineInput input;
    input.name = m_preset->currentText();
    input.characteristicImpedance = m_impedance->text();
    input.velocityFactor = m_velocityFactor->text();
    input.loss1 = lossToRead(0);
    input.loss2 = lossToRead(1);
    input.loss1Frequency = m_loss1Frequency;
    input.loss2Frequency = m_loss2Frequency;
    input.length = m_length->text();
    input.inFeet = inFeet();
    input.direction = m_add->isChecked() ? rf::LineDirection::Add : rf::LineDirection::Remove;

    FeedlineInputResult result = readFeedlineInput(input, m_decimalSeparator);
    if (auto* feedline = std::get_if<CurveFeedline>(&result)) {
        m_chosen = std::move(*feedline);
        QDialog::accept();
        return;
    }
    const auto& problems = std::get<std::vector<FeedlineInputProblem>>(result);
    QStringList messages;
    for (const FeedlineInputProblem& problem : problems)
        messages << problem.message;
    // Noted only while no message shows: a second failed OK would otherwise record the height
    // already grown for the first message.
    if (m_problem->isHidden())
        m_heightWithoutProblem = height();
    m_problem->setText(messages.join(QLatin1Char('\n')));
    m_problem->show();
    // A message that wraps needs more height than the rows leave it.
    layout()->activate();
    // heightForWidth() is -1 when the layout's height does not depend on its width, and the dialog
    // then keeps its size here.
    if (const int needed = heightForWidth(width()); needed > height())
        resize(width(), needed);
    // Indexed by the number of the problem's field, so the order must follow that enumeration; a
    // null stands where there is no text field to go to. The first problem gets the focus, with
    // its text selected for retyping.
    QLineEdit* const fields[] = {m_impedance, m_velocityFactor, m_length, nullptr, m_losses[0], nullptr, m_losses[1]};
    if (QLineEdit* first = fields[static_cast<int>(problems.front().field)]) {
        first->setFocus();
        first->selectAll();
    }
}

} // namespace app
