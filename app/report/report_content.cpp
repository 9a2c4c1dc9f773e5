/*
 * Turns the window's state into the texts and tables of a report, with no drawing of its own.
 * reportContent walks the legend for the curve facts, then builds the marker and band tables from
 * the curves visible on the chart. The reference and the decimal separator come in with the
 * sources and are passed on to the parts that need them, so figures and tables follow the same
 * choices. Sections without data stay empty, and the report document leaves them out.
 */
#include "app/report/report_content.h"

#include "app/bands/band_plan_choice.h"
#include "app/common/native_paths.h"
#include "app/curves/curve.h"
#include "app/curves/curve_feedline.h"
#include "app/curves/curves_on_chart.h"
#include "app/feedline/feedline_commands.h"
#include "app/files/file_names.h"
#include "app/legend/figures_text.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_columns.h"
#include "app/markers/marker_set.h"
#include "app/markers/marker_table.h"
#include "app/tables/band_table.h"
#include "app/tables/band_table_control.h"
#include "app/views/view.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QDir>
#include <QLocale>

namespace app {

namespace {

// Only 1 takes the singular, so zero reads "0 points".
QString count(std::size_t number, const QString& one, const QString& many)
{
    return number == 1 ? QStringLiteral("1 ") + one : QStringLiteral("%1 ").arg(number) + many;
}

// With 201 data lines, 3 above the limit and 1 at full reflection it gives "201 points read; 4
// left out of the VSWR curve: 3 above VSWR 20, 1 at |S11| >= 1". The points left out are still
// counted as read. A stop line of 0 means that reading was not cut short.
QString pointsText(const touchstone::ReadTally& tally)
{
    QString text = count(tally.dataLines, QStringLiteral("point"), QStringLiteral("points")) + QStringLiteral(" read");
    const std::size_t leftOut = tally.aboveLargestVswr + tally.fullReflection;
    if (leftOut > 0)
        text += QStringLiteral("; %1 left out of the VSWR curve: %2 above VSWR 20, %3 at |S11| >= 1")
                    .arg(leftOut)
                    .arg(tally.aboveLargestVswr)
                    .arg(tally.fullReflection);
    if (tally.stoppedAtLine != 0)
        text += QStringLiteral("; reading stopped at line %1").arg(tally.stoppedAtLine);
    return text;
}

// Cuts the file name's length off the end of the path, then one trailing separator: "/data/a.s1p"
// gives "/data". The size check keeps the root, so "/a.s1p" gives "/" and not an empty text.
QString folderOf(const QString& path)
{
    QString folder = path.left(path.size() - fileNamePart(path).size());
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return shownFileName(QDir::toNativeSeparators(folder));
}

ReportCurve reportCurve(LegendEntry& entry, Curve& curve, char decimalSeparator)
{
    ReportCurve report;
    report.name = curve.displayName();
    report.color = curve.color();
    report.hidden = !curve.isVisible();
    // The two branches fill different fields. A curve made from others leaves file name and folder
    // empty and sets madeOf, by which the report document chooses its rows. Its points are counted
    // from the sweep, while a file's come from the read tally.
    if (curve.isMadeFromCurves()) {
        report.madeOf = curve.origin();
        report.points = count(curve.sweep().points.size(), QStringLiteral("point"), QStringLiteral("points"));
    } else {
        const QString path = curve.filePath();
        report.fileName = shownFileName(fileNamePart(path));
        report.folder = folderOf(path);
        report.points = pointsText(curve.readTally());
    }
    report.comments = curve.comments();
    report.feedline = curve.feedline() ? feedlineNote(*curve.feedline()) : QStringLiteral("none");
    const chart::TLineSeries* series = entry.series();
    // Undrawn points are the series' total less those it can draw: 201 points with 198 drawable
    // give 3 of 201. An entry without a series passes the default value.
    const UndrawnPoints undrawn =
        series ? UndrawnPoints{series->Count() - series->drawableCount(), series->Count()} : UndrawnPoints{};
    report.figures = keyFigureLines(curve.keyFigures(), decimalSeparator, curve.readTally(), undrawn);
    return report;
}

QStringList shownAsLines(const ReportSources& sources)
{
    // Without a preset there is no plan title to show, so the bands are named as the user's own
    // table.
    const QString plan = sources.bands.preset() ? planTitle(*sources.bands.preset()) : QStringLiteral("own table");
    const std::optional<double> ohms = sources.feedlines.systemImpedance();
    // The view titles are also menu texts, where "&" marks the shortcut letter; on paper it would
    // show as a stray sign.
    QString view = QStringLiteral("View: ") + viewTitle(sources.views.view()).remove(QLatin1Char('&'));
    if (sources.views.measure() == Measure::Difference)
        view += QStringLiteral(", difference to the reference");
    else if (sources.views.measure() == Measure::ReflectionDifference)
        view += QStringLiteral(", |\u0394\u0393| to the reference");
    // An empty impedance means that no common one is set, and the line then says that each file's
    // own resistance applies.
    QStringList lines = {view, QStringLiteral("Band plan: ") + plan,
                         ohms ? QStringLiteral("Every curve read ") + systemImpedanceNote(ohms, sources.decimalSeparator)
                              : QStringLiteral("Every curve read against its file's reference resistance")};
    if (sources.reference)
        lines << QStringLiteral("Reference: ") + sources.reference->displayName();
    return lines;
}

} // namespace

// Only the name part of the session's path is used, so its folder does not appear in the title.
QString reportTitle(const QString& sessionFile)
{
    return sessionFile.isEmpty() ? QStringLiteral("VSWR comparison") : shownFileName(fileNamePart(sessionFile));
}

ReportContent reportContent(const ReportSources& sources, const QString& title, const QDateTime& madeAt)
{
    ReportContent content;
    content.title = title;
    // The date follows the system's locale, whereas numbers use the separator given in the
    // sources; the two are independent.
    content.madeAt = QLocale::system().toString(madeAt, QLocale::LongFormat);
    content.decimalSeparator = sources.decimalSeparator;
    content.shownAs = shownAsLines(sources);
    for (int i = 0; i < sources.legend.count(); ++i) {
        LegendEntry* entry = sources.legend.entry(i);
        // Legend entries may have no curve, and those are skipped, so the report can list fewer
        // curves than the legend has entries.
        if (Curve* curve = entry->curve())
            content.curves.push_back(reportCurve(*entry, *curve, sources.decimalSeparator));
    }
    // One list serves both tables, so they cover the same curves in the same order. Hidden curves
    // are in the list above but not in this one.
    const std::vector<const Curve*> visible = visibleCurvesOnChart(sources.chart);
    if (!sources.markers.isEmpty())
        // The page keeps the table's first columns, which fit across it.
        content.markers =
            markerTable(sources.markers.markers(), visible, defaultMarkerColumns(), sources.reference);
    // Read once for both the table and its caption, so the caption cannot name another limit than
    // the one the shares were computed with.
    const double threshold = sources.bandTable.threshold();
    content.bands = bandTable(sources.bands.bands(), visible, threshold, sources.reference);
    content.bandsCaption = QStringLiteral("Share of each band at or under ") + thresholdText(threshold);
    return content;
}

} // namespace app
