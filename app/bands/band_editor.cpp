/*
 * Shows a band plan as a table of text cells to be edited, replaced by a preset, imported or
 * exported. The table is the working copy: nothing typed becomes a plan until checkedTable() has
 * read and checked every row, and both OK and export go through it. OK stores the checked plan and
 * closes the dialog, after which editBands passes it on; Cancel leaves the choice untouched.
 * Presets and imports merely refill the table, so they too take effect through OK.
 */
#include "app/bands/band_editor.h"

#include "app/bands/band_cells.h"
#include "app/bands/band_plan_choice.h"
#include "app/common/checked_write.h"
#include "app/common/native_paths.h"
#include "app/common/save_dialog.h"
#include "app/common/start_folder.h"
#include "app/files/file_error.h"
#include "rf/band_file.h"
#include "rf/band_file_reading.h"
#include "rf/band_row.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

namespace app {

namespace {

const QString bandFileWord = QStringLiteral("band file");
const QStringList bandFileFilters = {QStringLiteral("Band file (*.txt)"), QStringLiteral("All files (*)")};

// The order must match the column numbers in BandCellsProblem (0 name, 1 lower, 2 upper), which
// checkedTable() uses directly to place the cursor.
enum Column { NameColumn, LowerColumn, UpperColumn };

// A cell that was never given an item has a null one and reads as empty text.
QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

BandEditor::BandEditor(const rf::BandPlan& bands, char decimalSeparator, QString& folder, QWidget* parent)
    : QDialog(parent), m_decimalSeparator(decimalSeparator), m_folder(folder), m_table(new QTableWidget(0, 3, this))
{
    setObjectName(QStringLiteral("BandEditor"));
    setWindowTitle(QStringLiteral("Edit bands"));
    m_table->setObjectName(QStringLiteral("bandTable"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Lower MHz"), QStringLiteral("Upper MHz")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing over a cell edits it, as in a spreadsheet; moving does not.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("addBand"));
    auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
    remove->setObjectName(QStringLiteral("removeBand"));
    auto* reset = new QPushButton(QStringLiteral("Re&set to"), this);
    reset->setObjectName(QStringLiteral("resetBands"));
    auto* presets = new QMenu(reset);
    for (const rf::PresetPlan plan : rf::presetPlans) {
        // The plan is captured by value, because the loop variable is gone by the time an entry is
        // triggered.
        connect(presets->addAction(planTitle(plan)), &QAction::triggered, this,
                [this, plan] { showBands(rf::presetBands(plan)); });
    }
    reset->setMenu(presets);
    auto* import = new QPushButton(QStringLiteral("&Import..."), this);
    import->setObjectName(QStringLiteral("importBands"));
    auto* exportButton = new QPushButton(QStringLiteral("E&xport..."), this);
    exportButton->setObjectName(QStringLiteral("exportBands"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    for (QPushButton* button : {add, remove, reset, import, exportButton})
        button->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    auto* side = new QVBoxLayout;
    for (QPushButton* button : {add, remove, reset, import, exportButton})
        side->addWidget(button);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_table, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, &BandEditor::addRow);
    connect(remove, &QPushButton::clicked, this, &BandEditor::removeSelectedRows);
    connect(import, &QPushButton::clicked, this, &BandEditor::importFile);
    connect(exportButton, &QPushButton::clicked, this, &BandEditor::exportFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &BandEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BandEditor::reject);

    showBands(bands);
    resize(520, 480);
}

// Replaces the whole table without asking; an empty plan leaves no rows. The edges are written
// with the same decimal separator that checkedTable() reads them with.
void BandEditor::showBands(const rf::BandPlan& bands)
{
    // Going through zero rows drops the old items before the new rows are made.
    m_table->setRowCount(0);
    m_table->setRowCount(static_cast<int>(bands.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const rf::Band& band = bands[static_cast<std::size_t>(row)];
        m_table->setItem(row, NameColumn, new QTableWidgetItem(QString::fromStdString(band.name)));
        m_table->setItem(row, LowerColumn, new QTableWidgetItem(edgeText(band.lower, m_decimalSeparator)));
        m_table->setItem(row, UpperColumn, new QTableWidgetItem(edgeText(band.upper, m_decimalSeparator)));
    }
}

void BandEditor::addRow()
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    // insertRow() makes a row without items, and editItem() below needs one to open.
    for (int column : {NameColumn, LowerColumn, UpperColumn})
        m_table->setItem(row, column, new QTableWidgetItem);
    m_table->setCurrentCell(row, NameColumn);
    m_table->setFocus();
    m_table->editItem(m_table->item(row, NameColumn));
}

void BandEditor::removeSelectedRows()
{
    QList<int> rows;
    // Cells are selected, not rows, so a row with three selected cells turns up three times.
    // Removing by its number three times would take the rows after it as well.
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // With nothing selected, the row of the current cell is removed; currentRow() is -1 when there
    // is none.
    if (rows.isEmpty() && m_table->currentRow() >= 0)
        rows << m_table->currentRow();
    // Removed from the bottom up, so the numbers still to come stay valid. With rows 2 and 5
    // chosen, removing 2 first would move 5 to 4, and removing 5 would then take the former row 6.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_table->removeRow(row);
}

// Reads the cells row by row, then checks the plan as a whole, then its size as a band file. The
// first problem stops it: the user is warned here and none is returned, so callers just return
// without a message of their own.
std::optional<rf::BandPlan> BandEditor::checkedTable()
{
    rf::BandPlan plan;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const BandCells cells{cellText(*m_table, row, NameColumn), cellText(*m_table, row, LowerColumn),
                              cellText(*m_table, row, UpperColumn)};
        BandFromCells read = bandFromCells(cells, m_decimalSeparator);
        if (!read.band) {
            m_table->setCurrentCell(row, read.problem.column);
            // Rows are counted from 1 for the user: index 0 is "Row 1".
            warn(QStringLiteral("Row %1: %2.").arg(row + 1).arg(read.problem.message));
            return std::nullopt;
        }
        // Each row read adds exactly one band, so a band's index in the plan is its row in the
        // table. The plan check below relies on this to find the row at fault.
        plan.push_back(std::move(*read.band));
    }
    if (const std::optional<rf::PlanProblem> problem = rf::bandPlanProblem(plan)) {
        m_table->setCurrentCell(static_cast<int>(problem->index), NameColumn);
        warn(QStringLiteral("Row %1: %2.").arg(problem->index + 1).arg(QString::fromStdString(problem->message)));
        return std::nullopt;
    }
    // Kept or exported, the table must read back as a band file does.
    if (const std::optional<std::string> problem = rf::bandTableSizeProblem(plan)) {
        // This message has no "Row n:" before it, so its first letter is raised to start the
        // sentence. The cast is needed because toupper is undefined for negative char values.
        std::string sentence = *problem;
        sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
        warn(QString::fromStdString(sentence) + QLatin1Char('.'));
        return std::nullopt;
    }
    return plan;
}

void BandEditor::warn(const QString& message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

void BandEditor::accept()
{
    // With no plan the dialog stays open and keeps what was typed, as QDialog::accept() is not
    // reached.
    std::optional<rf::BandPlan> plan = checkedTable();
    if (!plan)
        return;
    m_accepted = std::move(*plan);
    QDialog::accept();
}

void BandEditor::importFile()
{
    QFileDialog dialog(this, QStringLiteral("Import bands"));
    dialog.setObjectName(QStringLiteral("ImportBandsDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(bandFileFilters);
    dialog.setDirectory(dialogStartFolder(m_folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    try {
        // The file is read completely before showBands() starts, so one that throws leaves the
        // table as it was.
        showBands(rf::readBandFile(toPath(fileName)));
    } catch (const touchstone::Error& error) {
        warn(QString::fromStdString(errorNamingFile(error, fileName).what()));
        return;
    }
    // Reached after a successful import, so a cancelled dialog or a file that failed does not move
    // the folder.
    m_folder = QFileInfo(fileName).absolutePath();
}

void BandEditor::exportFile()
{
    // Exports the table as it stands, without waiting for OK and without setting the accepted
    // plan. Checking comes before the file dialog, so no name is asked for a table that cannot be
    // written.
    const std::optional<rf::BandPlan> plan = checkedTable();
    if (!plan)
        return;
    const QString fileName = askSaveFileName(
        this, {QStringLiteral("Export bands"), QStringLiteral("ExportBandsDialog"), bandFileFilters, QStringLiteral("txt")},
        m_folder, QStringLiteral("bands"));
    if (fileName.isEmpty())
        return;
    try {
        const QByteArray text = QByteArray::fromStdString(rf::bandFileText(*plan));
        // The empty list means there are no input files to guard against overwriting.
        writeFileChecked(fileName, bandFileWord, {}, [&text](QIODevice& device) { device.write(text); });
    } catch (const std::runtime_error& error) {
        warn(QString::fromUtf8(error.what()));
        return;
    }
    m_folder = QFileInfo(fileName).absolutePath();
}

void editBands(QWidget* parent, BandPlanChoice& choice, char decimalSeparator, QString& folder)
{
    // The folder is passed by reference from the caller, while the edited plan reaches `choice`
    // through acceptEdited() after OK and in no other way.
    BandEditor editor(choice.bands(), decimalSeparator, folder, parent);
    if (editor.exec() == QDialog::Accepted)
        choice.acceptEdited(editor.bands());
}

} // namespace app
