#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPrinter;
class QWidget;

namespace app {

class ChartMenu;
struct Report;

// "Save report as PDF..." and "Print..." (Ctrl+P) in the chart menu's
// Files group: the report of what the window shows, as a PDF file or on
// paper through the system's print dialog; greyed while no curve is loaded.
class ReportCommands : public QObject {
    Q_OBJECT
public:
    // `report` makes the report of the window as it is at that moment.
    ReportCommands(QWidget* window, ChartMenu& menu, std::function<Report()> report,
                   std::function<bool()> hasCurves);

    QAction* saveAction() const { return m_save; }
    QAction* printAction() const { return m_print; }

    // Asks for a PDF file, offering the report's title in the folder saved
    // to last, and writes the report there.
    void saveAsPdf();
    // The print dialog, then the report on the printer chosen.
    void print();

private:
    QWidget* m_window;
    std::function<Report()> m_report;
    QAction* m_save;
    QAction* m_print;
    QString m_folder;
};

// After the print dialog: the report on `printer`, or, where the user chose
// to print to a PDF file, written there as every output is (see saveReport).
void printReport(QPrinter& printer, Report& report);

} // namespace app
