#include "app/tables/table_window.h"

#include "app/common/checked_write.h"
#include "app/common/command_guard.h"
#include "app/common/save_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

const QString csvWord = QStringLiteral("CSV file");

} // namespace

TableWindow::TableWindow(QWidget* owner, const QString& title, const QString& csvBaseName,
                         std::function<QStringList()> inputs)
    : QWidget(owner, Qt::Tool)
    , m_table(new QTableWidget(this))
    , m_controls(new QHBoxLayout)
    , m_csvBaseName(csvBaseName)
    , m_inputs(std::move(inputs))
{
    setWindowTitle(title);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("copyTable"));
    auto* save = new QPushButton(QStringLiteral("&Save as CSV..."), this);
    save->setObjectName(QStringLiteral("saveTableCsv"));
    m_controls->addStretch();
    m_controls->addWidget(copy);
    m_controls->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(m_controls);

    connect(copy, &QPushButton::clicked, this, guarded(this, [this] { copyTable(); }));
    connect(save, &QPushButton::clicked, this, guarded(this, [this] { saveAsCsv(); }));
    resize(640, 320);
}

void TableWindow::setContent(TableContent content)
{
    m_content = std::move(content);
    fillTable();
}

void TableWindow::setDecimalSeparator(char decimalSeparator)
{
    // Cells keep numbers and not finished text, so a new separator needs only a redraw of the
    // stored content.
    m_decimalSeparator = decimalSeparator;
    fillTable();
}

void TableWindow::fillTable()
{
    // The headers decide the column count, so a row must not have more cells than there are
    // headers. The count comes before the labels because Qt labels only columns that exist.
    m_table->setColumnCount(static_cast<int>(m_content.headers.size()));
    m_table->setHorizontalHeaderLabels(m_content.headers);
    m_table->setRowCount(static_cast<int>(m_content.rows.size()));
    for (std::size_t row = 0; row < m_content.rows.size(); ++row) {
        const std::vector<TableCell>& cells = m_content.rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const TableCell& cell = cells[column];
            // setItem hands the item to the table, which deletes the one it replaces, so refilling
            // does not pile up items.
            auto* item = new QTableWidgetItem(cell.shown(m_decimalSeparator));
            if (cell.isNumber)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (cell.emphasised) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_table->setItem(static_cast<int>(row), static_cast<int>(column), item);
        }
    }
    // Done last, since the widths depend on the text and the bold fonts just set.
    m_table->resizeColumnsToContents();
}

void TableWindow::copyTable()
{
    QApplication::clipboard()->setText(tabSeparatedText(m_content, m_decimalSeparator));
}

void TableWindow::copySelection()
{
    std::vector<int> rows;
    for (const QModelIndex& row : m_table->selectionModel()->selectedRows())
        rows.push_back(row.row());
    if (rows.empty())
        return copyTable();
    std::sort(rows.begin(), rows.end());
    TableContent selected{m_content.headers, {}};
    for (const int row : rows) {
        if (std::size_t(row) < m_content.rows.size())
            selected.rows.push_back(m_content.rows[std::size_t(row)]);
    }
    QApplication::clipboard()->setText(tabSeparatedText(selected, m_decimalSeparator));
}

bool TableWindow::takeCopyKey(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return false;
    // Accepting the override makes the key come as a key press.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        guardedEvent(this, [this] { copySelection(); });
    return true;
}

bool TableWindow::event(QEvent* event)
{
    // A control a window adds (a threshold box) takes Ctrl+C as it comes.
    if (event->type() == QEvent::ChildPolished) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    }
    return takeCopyKey(event) || QWidget::event(event);
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event)
{
    return takeCopyKey(event) || QWidget::eventFilter(watched, event);
}

void TableWindow::saveAsCsv()
{
    static const SaveQuestion question{QStringLiteral("Save table as CSV"), QStringLiteral("SaveTableCsvDialog"),
                                       {QStringLiteral("CSV file (*.csv)"), QStringLiteral("All files (*)")},
                                       QStringLiteral("csv")};
    const QString fileName = askSaveFileName(this, question, m_csvFolder, m_csvBaseName);
    if (fileName.isEmpty())
        return;
    saveCsv(fileName);
    m_csvFolder = QFileInfo(fileName).absolutePath();
}

void TableWindow::saveCsv(const QString& fileName)
{
    // Asked for at the moment of saving, so the list matches the files in use now; the check and
    // the write get the same list.
    const QStringList inputs = m_inputs();
    refuseUnwritableOutput(fileName, csvWord, inputs);
    const QByteArray text = csvText(m_content);
    // The lambda holds `text` by reference, so it may run only while this method does.
    writeFileChecked(fileName, csvWord, inputs, [&text](QIODevice& device) { device.write(text); });
}

} // namespace app
