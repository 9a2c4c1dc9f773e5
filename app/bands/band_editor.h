#pragma once

#include "rf/band_plan.h"

#include <QDialog>
#include <QString>

#include <optional>

class QTableWidget;

namespace app {

class BandPlanChoice;

// The band editor: the bands as a table of name, lower and upper edge in
// MHz, with rows added and removed, a shipped plan put back, and band files
// imported and exported. OK refuses a table with a bad row, naming the row
// and selecting the cell at fault; nothing leaves the dialog before OK.
class BandEditor : public QDialog {
    Q_OBJECT
public:
    // `folder` is where the import and export dialogs start; it follows the
    // files the user picks.
    BandEditor(const rf::BandPlan& bands, char decimalSeparator, QString& folder, QWidget* parent);

    // The table as accepted by OK.
    const rf::BandPlan& bands() const { return m_accepted; }
    QTableWidget* table() const { return m_table; }

    void accept() override;

private:
    void showBands(const rf::BandPlan& bands);
    void addRow();
    void removeSelectedRows();
    void importFile();
    void exportFile();
    // The table as a plan; at the first bad row, a warning and the cell at
    // fault selected, and none.
    std::optional<rf::BandPlan> checkedTable();
    void warn(const QString& message);

    char m_decimalSeparator;
    QString& m_folder;
    QTableWidget* m_table;
    rf::BandPlan m_accepted;
};

// Opens the editor with the plan in use; OK hands the table to `choice`.
void editBands(QWidget* parent, BandPlanChoice& choice, char decimalSeparator, QString& folder);

} // namespace app
