/*
 * Switches the chart between its Smith and Cartesian forms and places the band bars for the
 * latter. One chart serves each view in turn, so the setup also undoes what an earlier view left
 * behind.
 */
#include "app/views/view_chart.h"

#include "chart/chart.h"

namespace app {

namespace {

constexpr double lowestVswrAxis = 1.0;
constexpr double highestVswrAxis = 20.0;
constexpr double vswrBarDepth = 0.5;
// The VSWR axis's 19 units hold 38 bar depths.
constexpr double barDepthsInFullView = (highestVswrAxis - lowestVswrAxis) / vswrBarDepth;

chart::CentredCircle vswrCircle(double vswr, const QString& label)
{
    // The reflection magnitude for a VSWR, used as the radius: 1.5 gives 0.2, 2 gives 1/3 and 3
    // gives 0.5.
    return {(vswr - 1.0) / (vswr + 1.0), label};
}

} // namespace

void setUpChart(chart::TChart& chart, View view)
{
    if (view == View::Smith) {
        chart.setCentredCircles({vswrCircle(1.5, QStringLiteral("1.5")), vswrCircle(2.0, QStringLiteral("2")),
                                 vswrCircle(3.0, QStringLiteral("3"))});
        chart.setKind(chart::ChartKind::Smith);
        return;
    }
    // Removes the circles that an earlier Smith view may have set.
    chart.setCentredCircles({});
    chart.setKind(chart::ChartKind::Cartesian);
    chart.setLeftRange(view == View::Vswr ? chart::AxisRange{lowestVswrAxis, highestVswrAxis, true, true}
                                          : chart::AxisRange());
}

bool showsBandBars(View view)
{
    return view != View::Smith;
}

chart::Interval bandBarStrip(const chart::TChart& chart, View view)
{
    if (view == View::Vswr) {
        // Follows the current axis: with its lower end at 1 the strip runs from 0.5 to 1.
        const double bottom = chart.leftRange().Min;
        return {bottom - vswrBarDepth, bottom};
    }
    return chart.stripBelowFullViewY(barDepthsInFullView);
}

} // namespace app
