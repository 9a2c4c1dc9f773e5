#pragma once

#include "app/tables/table_content.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableWidget;

namespace app {

// A tool window with a table of readings: it floats over the main window and
// leaves it as it is. Copy puts the whole table on the clipboard as
// tab-separated text, Ctrl+C the rows selected (all when none is); "Save as
// CSV..." writes it through the checked write, never over one of the files
// the curves come from.
class TableWindow : public QWidget {
    Q_OBJECT
public:
    // `inputs` names the files no output may replace.
    TableWindow(QWidget* owner, const QString& title, const QString& csvBaseName,
                std::function<QStringList()> inputs);

    void setContent(TableContent content);
    const TableContent& content() const { return m_content; }
    void setDecimalSeparator(char decimalSeparator);

    QTableWidget* table() const { return m_table; }
    // Where a window puts its own settings, left of Copy.
    QHBoxLayout* controls() const { return m_controls; }

    void copyTable();
    // The header and the selected rows, or the whole table.
    void copySelection();
    // Asks for a CSV file and writes the table there; a failed write throws.
    void saveAsCsv();
    // Writes the table as the CSV file `fileName` without asking.
    void saveCsv(const QString& fileName);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable();
    // Takes Ctrl+C, in any of the window's controls, before the main
    // window's shortcut (the picture) and the table's own copy of one cell.
    bool takeCopyKey(QEvent* event);

    QTableWidget* m_table;
    QHBoxLayout* m_controls;
    QString m_csvBaseName;
    std::function<QStringList()> m_inputs;
    TableContent m_content;
    char m_decimalSeparator = '.';
    QString m_csvFolder;
};

} // namespace app
