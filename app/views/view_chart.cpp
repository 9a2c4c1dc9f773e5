#include "app/views/view_chart.h"

#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

constexpr double lowestVswrAxis = 1.0;
constexpr double highestVswrAxis = 20.0;
constexpr double vswrBarDepth = 0.5;
// |ΔΓ| of two passive loads: from the rim to the opposite point of it.
constexpr double largestReflectionDifference = 2.0;
// The VSWR axis's 19 units hold 38 bar depths.
constexpr double barDepthsInFullView = (highestVswrAxis - lowestVswrAxis) / vswrBarDepth;

chart::CentredCircle vswrCircle(double vswr, const QString& label)
{
    // The reflection magnitude for a VSWR, used as the radius: 1.5 gives 0.2, 2 gives 1/3 and 3
    // gives 0.5.
    return {(vswr - 1.0) / (vswr + 1.0), label};
}

} // namespace

void setUpChart(chart::TChart& chart, View view, Measure measure)
{
    if (isSmithChart(view, measure)) {
        chart.setCentredCircles({vswrCircle(1.5, QStringLiteral("1.5")), vswrCircle(2.0, QStringLiteral("2")),
                                 vswrCircle(3.0, QStringLiteral("3"))});
        chart.setLevelLines({});
        chart.setKind(chart::ChartKind::Smith);
        return;
    }
    chart.setCentredCircles({});
    chart.setKind(chart::ChartKind::Cartesian);
    // The time-domain view sets its own limits once its lines are worked out.
    chart.setLeftLimit(std::nullopt);
    chart.setBottomLimit(std::nullopt);
    const Quantity quantity = quantityOf(view, measure);
    chart::AxisRange values;
    if (showsVswrAxis(view, measure))
        values = {lowestVswrAxis, highestVswrAxis, true, true};
    else if (quantity == Quantity::ReflectionDifference)
        values = {0.0, largestReflectionDifference, true, true};
    else if (measure == Measure::Difference && quantity != Quantity::TimeDomain)
        values.CentredOnZero = true;
    chart.setLeftRange(values);
    chart.setLevelLines(values.CentredOnZero ? std::vector<double>{0.0} : std::vector<double>{});
}

bool hasFrequencyAxis(View view)
{
    return acrossOf(view) == Across::Frequency;
}

bool showsBandBars(View view, Measure measure)
{
    return acrossOf(view, measure) == Across::Frequency;
}

BarRows bandBarRows(const chart::TChart& chart, View view, Measure measure)
{
    const chart::AxisMapping full = chart.fullViewYMapping();
    if (showsVswrAxis(view, measure)) {
        const double lowest = chart.leftRange().Min;
        const chart::Interval whole = chart.fullViewY();
        // Never under the full view's bottom, where a range held above VSWR 1
        // would put it.
        const int fullTop = std::min(full.toImage(lowest), full.toImage(whole.lo));
        // A log axis or a range held has the depth's share of its full view.
        const bool asAlways = !full.isLog() && !chart.fixedFullViewY();
        const int fullDepth =
            asAlways ? full.toImage(lowest - vswrBarDepth) - fullTop
                     : int(std::lround((full.toImage(whole.lo) - full.toImage(whole.hi)) / barDepthsInFullView));
        const int top = std::min(chart.YGraphToImage(lowest), fullTop);
        const int depth =
            full.isLog() ? fullDepth : std::min(chart.YGraphToImage(lowest - vswrBarDepth) - top, fullDepth);
        const int plotTop = chart.plotArea().top() + 1;
        return top + depth <= plotTop ? BarRows{} : BarRows{std::max(top, plotTop), top + depth};
    }
    const chart::Interval shown = chart.fullViewY();
    // Halves, so that the widest interval does not overflow its span.
    const double depth = (shown.hi / 2 - shown.lo / 2) / barDepthsInFullView * 2;
    return {full.toImage(shown.lo), full.toImage(shown.lo - depth)};
}

} // namespace app
