/*
 * Lets the user describe a table's columns and tries that description on a sample at once. The
 * widgets hold the whole state: setTableLayout writes a layout into them and tableLayout reads it
 * back. A change by the user runs showPreview, which splits the first lines and renames the column
 * choices, then showValueColumns and check, which runs the table reader and sets the OK button.
 * The column boxes take their names from the preview's headers, so the preview has to be rebuilt
 * before them. m_filling keeps changes made by the code itself from starting that chain again.
 */
#include "app/import/table_import_dialog.h"

#include "app/common/dialog_parts.h"
#include "formats/table_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace app {

namespace {

// Limits the preview alone; check reads the whole sample, so it can find points or errors further
// down than the rows shown.
constexpr int previewLines = 20;
constexpr int shownPoints = 3;

using formats::TableValues;
using touchstone::FrequencyUnit;

struct SeparatorChoice {
    const char* name;
    char separator;
};

// A separator of 0 means none is fixed: showPreview then asks separatorOfLine about each line. The
// character travels as the combo box item's data, so the order here affects the display and the
// fallback to the first entry.
const SeparatorChoice separators[] = {
    {"As the first line shows", 0}, {"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}, {"Blanks", ' '},
};

const FrequencyUnit units[] = {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz};

// With blanks, a run of spaces and tabs counts as one separator, so "1   2" gives two fields. The
// other separators keep empty fields, so "1,,2" gives three and the last value stays in column 3.
QStringList fieldsOf(const QString& line, char separator)
{
    if (separator == ' ')
        return line.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    QStringList fields = line.split(QLatin1Char(separator));
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

// QString::number writes a point whatever the locale, so replacing the point is enough to get the
// user's decimal separator.
QString number(double value, int decimals, char decimalSeparator)
{
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    return text;
}

} // namespace

TableImportDialog::TableImportDialog(const QString& fileName, const QByteArray& sample,
                                     const formats::TableLayout& suggested, const touchstone::NumberFormat& format,
                                     QWidget* parent)
    : QDialog(parent), m_sample(sample), m_format(format)
{
    setObjectName(QStringLiteral("TableImportDialog"));
    setWindowTitle(tr("Import table"));

    const touchstone::TextLines text = touchstone::TextLines::fromBytes(sample.toStdString());
    touchstone::LineWalker walker(text);
    std::string_view line;
    while (m_lines.size() < previewLines && walker.next(line))
        m_lines << QString::fromUtf8(line.data(), qsizetype(line.size()));

    auto* intro = new QLabel(tr("The columns of %1 are not known. Say which hold what:").arg(fileName), this);
    intro->setWordWrap(true);

    m_separator = new QComboBox(this);
    m_separator->setObjectName(QStringLiteral("separatorBox"));
    for (const SeparatorChoice& choice : separators)
        m_separator->addItem(tr(choice.name), int(choice.separator));

    m_skip = new QSpinBox(this);
    m_skip->setObjectName(QStringLiteral("skipBox"));
    // The minimum, -1, shows the special text and stands for a skip count that is not set. It
    // differs from 0, which skips no line.
    m_skip->setRange(-1, 1000000);
    m_skip->setSpecialValueText(tr("Those before the first row"));

    m_frequencyColumn = new QComboBox(this);
    m_frequencyColumn->setObjectName(QStringLiteral("frequencyColumnBox"));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("unitBox"));
    // The enum value is stored as item data, which tableLayout casts back and setTableLayout
    // searches for; the row's position does not matter to either.
    for (const FrequencyUnit unit : units)
        m_unit->addItem(QString::fromStdString(formats::unitName(unit)), int(unit));
    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(m_frequencyColumn, 1);
    frequencyRow->addWidget(m_unit);

    m_values = new QComboBox(this);
    m_values->setObjectName(QStringLiteral("valuesBox"));
    m_values->addItem(tr("R and X in ohms"), int(TableValues::ResistanceReactance));
    m_values->addItem(tr("Re and Im of S11"), int(TableValues::RealImaginary));
    m_values->addItem(tr("SWR alone"), int(TableValues::Swr));

    m_firstLabel = new QLabel(this);
    m_firstColumn = new QComboBox(this);
    m_firstColumn->setObjectName(QStringLiteral("firstColumnBox"));
    m_secondLabel = new QLabel(this);
    m_secondColumn = new QComboBox(this);
    m_secondColumn->setObjectName(QStringLiteral("secondColumnBox"));

    m_reference = new QDoubleSpinBox(this);
    m_reference->setObjectName(QStringLiteral("referenceBox"));
    m_reference->setRange(0.001, 1000000.0);
    m_reference->setDecimals(3);
    m_reference->setSuffix(QStringLiteral(" \u03a9"));

    auto* form = new QFormLayout;
    form->addRow(tr("Separator:"), m_separator);
    form->addRow(tr("Lines to skip:"), m_skip);
    form->addRow(tr("Frequency column:"), frequencyRow);
    form->addRow(tr("Values:"), m_values);
    form->addRow(m_firstLabel, m_firstColumn);
    form->addRow(m_secondLabel, m_secondColumn);
    form->addRow(tr("Reference:"), m_reference);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("checkLabel"));
    m_check->setWordWrap(true);
    m_check->setTextFormat(Qt::PlainText);

    m_buttons = newOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_check);
    layout->addWidget(m_buttons);

    // Comes after all widgets are built, since it ends in check, which uses the label and the
    // buttons, and before the signals are connected, so the first fill runs the preview and the
    // check once.
    setTableLayout(suggested);
    resize(sizeHint().expandedTo(QSize(640, 480)));

    // The order matters: showPreview may refill the column boxes, and check has to read their
    // final contents.
    const auto changed = [this] {
        if (m_filling)
            return;
        showPreview();
        showValueColumns();
        check();
    };
    for (QComboBox* box : {m_separator, m_frequencyColumn, m_unit, m_values, m_firstColumn, m_secondColumn})
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    connect(m_skip, &QSpinBox::valueChanged, this, changed);
    connect(m_reference, &QDoubleSpinBox::valueChanged, this, changed);
}

formats::TableLayout TableImportDialog::tableLayout() const
{
    formats::TableLayout layout;
    layout.separator = char(m_separator->currentData().toInt());
    // At -1 the layout's skip stays unset, as it was when default constructed.
    if (m_skip->value() >= 0)
        layout.skip = std::size_t(m_skip->value());
    layout.frequencyColumn = m_frequencyColumn->currentData().toInt();
    layout.unit = FrequencyUnit(m_unit->currentData().toInt());
    layout.values = TableValues(m_values->currentData().toInt());
    layout.firstColumn = m_firstColumn->currentData().toInt();
    // Read for SWR too, although its box is hidden then; the earlier choice is kept and returns
    // when a pair of values is selected again.
    layout.secondColumn = m_secondColumn->currentData().toInt();
    layout.referenceResistance = m_reference->value();
    return layout;
}

void TableImportDialog::setTableLayout(const formats::TableLayout& layout)
{
    m_filling = true;
    // findData gives -1 for a value not in the list; the first entry is then taken, because index
    // -1 would leave the box without current data.
    m_separator->setCurrentIndex(std::max(0, m_separator->findData(int(layout.separator))));
    // Capped at the spin box's maximum while still a size_t, so a huge count cannot overflow the
    // conversion to int.
    m_skip->setValue(layout.skip ? int(std::min<std::size_t>(*layout.skip, 1000000)) : -1);
    m_unit->setCurrentIndex(std::max(0, m_unit->findData(int(layout.unit))));
    m_values->setCurrentIndex(std::max(0, m_values->findData(int(layout.values))));
    m_reference->setValue(layout.referenceResistance);
    // Must run before the boxes are filled, as their names and count come from the preview. With
    // m_filling set it leaves the boxes alone, so the layout's own columns can be put in below.
    showPreview();
    fillColumnBox(m_frequencyColumn, layout.frequencyColumn);
    fillColumnBox(m_firstColumn, layout.firstColumn);
    fillColumnBox(m_secondColumn, layout.secondColumn);
    m_filling = false;
    // The changes above were ignored by the signal handler, so the labels and the check are
    // brought up to date here by hand.
    showValueColumns();
    check();
}

QString TableImportDialog::checkText() const
{
    return m_check->text();
}

int TableImportDialog::columnCount() const
{
    // At least 1, so the column boxes have an entry even when the sample has no lines.
    return std::max(1, m_preview->columnCount());
}

// Columns are named by their number and, once the header is known, by its
// name there.
void TableImportDialog::fillColumnBox(QComboBox* box, int column) const
{
    // Column 0 asks to keep the box's current choice. If that is 5 and a new separator leaves 3
    // columns, the list still runs to 5, the last two named by number alone, so trying another
    // separator does not lose the choice.
    const int chosen = box->count() > 0 && column == 0 ? box->currentData().toInt() : column;
    box->clear();
    const int count = std::max(columnCount(), chosen);
    for (int i = 1; i <= count; ++i) {
        const QTableWidgetItem* head = m_preview->horizontalHeaderItem(i - 1);
        const QString name = head ? head->text() : QString::number(i);
        box->addItem(name, i);
    }
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
}

void TableImportDialog::showPreview()
{
    const char chosen = char(m_separator->currentData().toInt());
    std::vector<QStringList> rows;
    int columns = 0;
    int headerRow = -1;
    for (const QString& line : m_lines) {
        const QString trimmed = line.trimmed();
        const char separator = chosen != 0 ? chosen : formats::separatorOfLine(trimmed.toStdString());
        // Empty lines and comments stay in one cell, so a comma in a comment neither adds columns
        // nor makes that line the header.
        rows.push_back(trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('!'))
                           ? QStringList{trimmed}
                           : fieldsOf(trimmed, separator));
        // The first row that splits into several fields names the columns, be it a header or
        // already data; the number test below tells them apart.
        if (rows.back().size() > 1 && headerRow < 0)
            headerRow = int(rows.size()) - 1;
        columns = std::max(columns, int(rows.back().size()));
    }
    // Removes the header items as well as the cells, so the column boxes may be filled only after
    // the new labels are set.
    m_preview->clear();
    m_preview->setRowCount(int(rows.size()));
    m_preview->setColumnCount(columns);
    QStringList heads;
    for (int c = 0; c < columns; ++c) {
        QString head = QString::number(c + 1);
        // A header line's words name the columns.
        if (headerRow >= 0 && c < rows[std::size_t(headerRow)].size()) {
            const QString word = rows[std::size_t(headerRow)].at(c);
            bool isNumber = false;
            // Works on a copy, with a comma read as a decimal point. "Freq;R;X" split at
            // semicolons gives "1: Freq", "2: R" and "3: X", while "14,2;50;3" gives plain 1, 2
            // and 3.
            QString(word).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
            if (!isNumber && !word.isEmpty())
                head += QStringLiteral(": ") + word;
        }
        heads << head;
    }
    m_preview->setHorizontalHeaderLabels(heads);
    QStringList lineNumbers;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        lineNumbers << QString::number(r + 1);
        for (int c = 0; c < rows[r].size(); ++c)
            m_preview->setItem(int(r), c, new QTableWidgetItem(rows[r].at(c)));
    }
    m_preview->setVerticalHeaderLabels(lineNumbers);
    // Refilling the boxes emits their change signals; the flag stops these from calling this
    // method again. During setTableLayout the flag is already set, and that method fills the boxes
    // itself.
    if (!m_filling) {
        m_filling = true;
        for (QComboBox* box : {m_frequencyColumn, m_firstColumn, m_secondColumn})
            fillColumnBox(box, 0);
        m_filling = false;
    }
}

void TableImportDialog::showValueColumns()
{
    switch (TableValues(m_values->currentData().toInt())) {
    case TableValues::ResistanceReactance:
        m_firstLabel->setText(tr("R column:"));
        m_secondLabel->setText(tr("X column:"));
        break;
    case TableValues::RealImaginary:
        m_firstLabel->setText(tr("Re column:"));
        m_secondLabel->setText(tr("Im column:"));
        break;
    case TableValues::Swr:
        m_firstLabel->setText(tr("SWR column:"));
        break;
    }
    // SWR is a single number per row, so the second column's label and box are hidden together.
    const bool pair = TableValues(m_values->currentData().toInt()) != TableValues::Swr;
    m_secondLabel->setVisible(pair);
    m_secondColumn->setVisible(pair);
}

// Runs the reader over the sample with the current choice. Points arrive one by one through the
// callback, so those read before an exception are kept and reported along with the error.
void TableImportDialog::check()
{
    const formats::TableLayout chosen = tableLayout();
    touchstone::SweepPoints points;
    QString error;
    try {
        touchstone::SweepFacts facts;
        formats::readTableReflections(touchstone::TextLines::fromBytes(m_sample.toStdString()), chosen, m_format,
                                      [&points](const touchstone::ReflectionPoint& point) { points.push_back(point); },
                                      facts);
    } catch (const touchstone::Error& error_) {
        error = QString::fromStdString(error_.what());
        if (error_.line() != 0)
            error += tr(" (line %1)").arg(error_.line());
    }
    QStringList lines;
    const char decimal = m_format.decimalSeparator;
    // Shows the first three frequencies at most, so a wrong unit or column is easy to spot; 14.2
    // with a decimal comma reads "14,200 MHz".
    for (std::size_t i = 0; i < points.size() && i < std::size_t(shownPoints); ++i)
        lines << tr("%1 MHz").arg(number(points[i].frequency, 3, decimal));
    QString text;
    if (!points.empty())
        text = tr("Reads %1 points from the start of the file: %2").arg(points.size()).arg(lines.join(QStringLiteral(", ")));
    if (!error.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + error;
    m_check->setText(text);
    // Depends on the points, not on the error: a sample that fails after some good rows can still
    // be accepted.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!points.empty());
}

} // namespace app
