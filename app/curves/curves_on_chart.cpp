/*
 * Picks the curves out of a chart's series. curvesOnChartToChange() walks the series and the other
 * functions convert or filter its result, so they share the series' order. The lists hold plain
 * pointers and own no curve.
 */
#include "app/curves/curves_on_chart.h"

#include "app/curves/curve.h"
#include "chart/chart.h"
#include "chart/line_series.h"

namespace app {

std::vector<const Curve*> curvesOnChart(const chart::TChart& chart)
{
    const std::vector<Curve*> curves = curvesOnChartToChange(chart);
    // Built from iterators, since a vector of Curve* does not convert to one of const Curve*.
    return {curves.begin(), curves.end()};
}

std::vector<Curve*> curvesOnChartToChange(const chart::TChart& chart)
{
    std::vector<Curve*> curves;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        if (Curve* curve = Curve::of(*chart.Series(i)))
            curves.push_back(curve);
    }
    return curves;
}

std::vector<const Curve*> visibleCurvesOnChart(const chart::TChart& chart)
{
    std::vector<const Curve*> curves;
    for (const Curve* curve : curvesOnChart(chart)) {
        if (curve->isVisible())
            curves.push_back(curve);
    }
    return curves;
}

QStringList sourceFiles(const chart::TChart& chart)
{
    QStringList files;
    for (const Curve* curve : curvesOnChart(chart)) {
        // Hidden curves are not skipped here, so their files are listed too.
        if (!curve->isMadeFromCurves())
            files << curve->sourceFile();
    }
    return files;
}

} // namespace app
