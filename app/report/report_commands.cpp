/*
 * Puts the two report commands in the chart menu and carries them out. Both ask the stored
 * callback for a fresh report, stop if it has no curves, and only then open a dialog. Saving
 * writes straight to the chosen file, while printing goes through printReport, which hands PDF
 * output to the same saving function and paints for other output.
 */
#include "app/report/report_commands.h"

#include "app/common/command_guard.h"
#include "app/common/save_dialog.h"
#include "app/files/file_names.h"
#include "app/menus/chart_menu.h"
#include "app/report/report.h"
#include "app/report/report_file.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

namespace app {

namespace {

const SaveQuestion reportQuestion{QStringLiteral("Save report as PDF"), QStringLiteral("SaveReportDialog"),
                                  {QStringLiteral("PDF document (*.pdf)")}, QStringLiteral("pdf")};

} // namespace

ReportCommands::ReportCommands(QWidget* window, ChartMenu& menu, std::function<Report()> report,
                               std::function<bool()> hasCurves)
    : QObject(window)
    , m_window(window)
    , m_report(std::move(report))
    , m_save(new QAction(QStringLiteral("Save report as PDF..."), this))
    , m_print(new QAction(QStringLiteral("&Print..."), this))
{
    m_save->setObjectName(QStringLiteral("saveReport"));
    m_print->setObjectName(QStringLiteral("printReport"));
    m_print->setShortcuts(QKeySequence::Print);
    // Both commands run through the guard with the window as its first argument; calling saveAsPdf
    // or print directly bypasses it.
    connect(m_save, &QAction::triggered, this, guarded(window, [this] { saveAsPdf(); }));
    connect(m_print, &QAction::triggered, this, guarded(window, [this] { print(); }));
    menu.addAction(ChartMenu::Group::Files, m_save);
    menu.addAction(ChartMenu::Group::Files, m_print);
    // The curve check is moved into this connection and asked again at each opening of the menu,
    // so the actions need no notice when curves come or go.
    connect(&menu, &ChartMenu::aboutToShow, this, [this, hasCurves = std::move(hasCurves)] {
        const bool any = hasCurves();
        m_save->setEnabled(any);
        m_print->setEnabled(any);
    });
    // Greyed only in the menu: Ctrl+P must work once curves come.
    connect(menu.menu(), &QMenu::aboutToHide, this, [this] {
        m_save->setEnabled(true);
        m_print->setEnabled(true);
    });
}

void ReportCommands::saveAsPdf()
{
    // Made before the dialog opens, so the file holds the window as it was when the command was
    // given. The check for curves is needed here because the shortcut can arrive while the actions
    // are enabled without any.
    Report report = m_report();
    if (report.content.curves.empty())
        return;
    // The title doubles as the suggested file name, and an empty answer leaves both disk and
    // remembered folder untouched.
    const QString fileName = askSaveFileName(m_window, reportQuestion, m_folder, shortName(report.content.title));
    if (fileName.isEmpty())
        return;
    saveReport(report, fileName);
    // Only a folder that took the report is worth starting in again.
    m_folder = QFileInfo(fileName).absolutePath();
}

void ReportCommands::print()
{
    Report report = m_report();
    if (report.content.curves.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Layout and document name are set before the dialog is built on this printer, so it starts
    // from them and the user's changes land in the same object.
    printer.setPageLayout(reportPageLayout());
    printer.setDocName(report.content.title);
    QPrintDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printReport(printer, report);
}

void printReport(QPrinter& printer, Report& report)
{
    // Both conditions are needed: PDF format without a file name has no path to give saveReport,
    // so it is painted below. The page layout goes along to keep what was picked in the dialog.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        saveReport(report, printer.outputFileName(), printer.pageLayout());
        return;
    }
    // Set before painting starts, since QPrinter does not take a new resolution once a painter is
    // active on it.
    printer.setResolution(report.chart.picture.resolution());
    // The callback lets the painting code abort the print job without knowing about QPrinter.
    paintReport(printer, report.chart, report.content, [&printer] { printer.abort(); });
}

} // namespace app
