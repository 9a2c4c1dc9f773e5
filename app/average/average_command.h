#pragma once

#include <QObject>

class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class DerivedCurves;

// "Average of visible curves" in the chart's menu: a new curve, "Average of
// N", the mean of the visible curves' S11 at the first one's frequencies
// (AverageRecipe), following them as they change. Offered while two curves
// or more are visible; one that cannot be made says why and adds nothing.
class AverageCommand : public QObject {
    Q_OBJECT
public:
    AverageCommand(QWidget* window, ChartMenu& menu, const chart::TChart& chart, DerivedCurves& derived);

    void averageVisibleCurves();

private:
    const chart::TChart& m_chart;
    DerivedCurves& m_derived;
};

} // namespace app
