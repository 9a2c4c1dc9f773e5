#pragma once

#include <QStringList>

#include <vector>

namespace chart {
class TChart;
}

namespace app {

class Curve;

// The chart's curves in load order, hidden ones too.
std::vector<const Curve*> curvesOnChart(const chart::TChart& chart);
// The same for work that changes them.
std::vector<Curve*> curvesOnChartToChange(const chart::TChart& chart);
// The same without the hidden ones: what tables read.
std::vector<const Curve*> visibleCurvesOnChart(const chart::TChart& chart);
// The files of those curves, in the same order, those made from others
// having none: what no output may replace.
QStringList sourceFiles(const chart::TChart& chart);

} // namespace app
