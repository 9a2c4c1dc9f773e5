/*
 * Holds the kinds of file an export can write as one table: extension, whether a size applies, the
 * check before and the writing after the files are loaded. exportOutputFor picks the entry by
 * extension, and its callers go through the entry's function pointers, so they need not know the
 * kinds.
 */
#include "app/startup/export_outputs.h"

#include "app/csv/csv_commands.h"
#include "app/curves/curves_on_chart.h"
#include "app/picture/chart_picture.h"
#include "app/picture/picture_file.h"
#include "app/reference/reference_choice.h"
#include "app/report/report.h"
#include "app/report/report_file.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace app {

namespace {

void writePicture(TfrmMain& window, const QString& fileName, const QStringList& inputs)
{
    ChartPicture picture = window.picture();
    savePicture(picture, fileName, inputs);
}

// What "Save all curves as CSV..." writes: every curve, hidden ones too,
// with their differences to a session's reference.
void writeCsv(TfrmMain& window, const QString& fileName, const QStringList& inputs)
{
    saveCsv(curvesOnChart(*window.Chart1), fileName, inputs, window.reference()->curve());
}

// The report the window would save or print.
void writeReport(TfrmMain& window, const QString& fileName, const QStringList&)
{
    Report report = window.report();
    saveReport(report, fileName);
}

const std::array<ExportOutput, 4> outputs = {{
    {"png", true, refuseUnwritablePicture, writePicture},
    {"svg", true, refuseUnwritablePicture, writePicture},
    {"csv", false, refuseUnwritableCsv, writeCsv},
    {"pdf", true, refuseUnwritableReport, writeReport},
}};

} // namespace

const ExportOutput* exportOutputFor(const QString& fileName)
{
    // Only what follows the last dot counts, in any case: "a.b.PNG" finds "png". A name without an
    // extension finds nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const auto found = std::find_if(outputs.begin(), outputs.end(),
                                    [&suffix](const ExportOutput& output) { return suffix == QLatin1String(output.extension); });
    // Points into the constant table, so it stays valid and nobody frees it.
    return found == outputs.end() ? nullptr : &*found;
}

QString exportExtensions()
{
    QStringList names;
    for (const ExportOutput& output : outputs)
        names << QStringLiteral(".") + QLatin1String(output.extension);
    // Needs at least one entry; the four give ".png, .svg, .csv or .pdf".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace app
