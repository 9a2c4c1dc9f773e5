/*
 * Saves a prepared report as a PDF. The name is checked first, then writeFileChecked supplies the
 * device, and paintReport draws all pages on a writer set up for it.
 */
#include "app/report/report_file.h"

#include "app/common/checked_write.h"
#include "app/report/paper_size.h"
#include "app/report/report.h"

#include <QPdfWriter>

namespace app {

namespace {

const QString reportWord = QStringLiteral("report");
constexpr qreal marginMillimetres = 12.0;

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(localePaper(), QPageLayout::Landscape,
                       QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                       QPageLayout::Millimeter);
}

void refuseUnwritableReport(const QString& fileName, const QStringList& inputs)
{
    refuseUnwritableOutput(fileName, reportWord, inputs);
}

void saveReport(Report& report, const QString& fileName, const QPageLayout& layout)
{
    refuseUnwritableReport(fileName, report.inputs);
    writeFileChecked(fileName, reportWord, report.inputs, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        // Layout and resolution must be set before paintReport runs, because it takes the page
        // size in pixels from the writer. The picture's own resolution keeps chart text in
        // proportion to its lines.
        writer.setPageLayout(layout);
        writer.setResolution(report.chart.picture.resolution());
        writer.setTitle(report.content.title);
        writer.setCreator(QStringLiteral("vswr-compare"));
        paintReport(writer, report.chart, report.content);
    });
}

} // namespace app
