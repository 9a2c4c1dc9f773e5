/*
 * Gathers a report from the window's present state: the chart picture, the text content and the
 * list of source files. Along with the picture go the rectangles of legend swatches too pale to
 * stand out on white, found by walking the legend and clipping them to what its parents let show.
 */
#include "app/report/report.h"

#include "app/curves/curves_on_chart.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "chart/curve_outline.h"

#include <QWidget>

namespace app {

namespace {

// What shows of `widget` in its window's pixels: the legend's panel cuts off
// the entries scrolled past it.
QRect shownPart(const QWidget& widget)
{
    QRect shown(widget.mapTo(widget.window(), QPoint()), widget.size());
    // A swatch 12 pixels high at y 190, in a parent ending at y 200, keeps 10. The window itself
    // is not intersected.
    for (const QWidget* parent = widget.parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(parent->window(), QPoint()), parent->size());
    return shown;
}

std::vector<QRect> paleSwatches(const LegendPanel& legend)
{
    std::vector<QRect> swatches;
    for (int i = 0; i < legend.count(); ++i) {
        const LegendSwatch* swatch = legend.entry(i)->swatch();
        // Visibility is asked relative to the window, so a hidden window does not by itself rule
        // out its swatches.
        if (!swatch->isFilled() || !swatch->isVisibleTo(swatch->window()) ||
            !chart::needsOutline(swatch->color(), Qt::white))
            continue;
        const QRect shown = shownPart(*swatch);
        // An entry scrolled wholly out of view clips to an empty rectangle and needs no edge.
        if (!shown.isEmpty())
            swatches.push_back(shown);
    }
    return swatches;
}

} // namespace

Report makeReport(const ChartPicture& picture, const ReportSources& sources, const QString& sessionFile,
                  const QDateTime& madeAt)
{
    return {{picture, paleSwatches(sources.legend)},
            reportContent(sources, reportTitle(sessionFile), madeAt),
            sourceFiles(sources.chart)};
}

} // namespace app
