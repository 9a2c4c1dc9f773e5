#pragma once

#include "rf/band_plan.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QComboBox;
class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class Curve;
class TableWindow;

// The band table's tool window: "Band table" in the chart's menu and Ctrl+B
// open it; a box in it sets the threshold (1.5:1, 2:1, 2.5:1 or 3:1; 2:1 to
// start). It follows the visible curves and the band plan while it shows.
class BandTableControl : public QObject {
    Q_OBJECT
public:
    // `plan` gives the bands in the user's order.
    BandTableControl(QWidget* window, ChartMenu& menu, chart::TChart& chart, std::function<rf::BandPlan()> plan);

    TableWindow* table() const { return m_table; }
    QComboBox* thresholdBox() const { return m_threshold; }
    double threshold() const;
    // One of the box's thresholds; another value is left alone.
    void setThreshold(double threshold);
    void setDecimalSeparator(char decimalSeparator);
    void showTable();
    // Worked out again at the next turn of the event loop.
    void scheduleRefresh();
    // The curve the differences are to; none without.
    void setReference(std::function<const Curve*()> reference) { m_reference = std::move(reference); }

private:
    void refresh();

    chart::TChart& m_chart;
    std::function<rf::BandPlan()> m_plan;
    TableWindow* m_table;
    QComboBox* m_threshold;
    QTimer m_refresh;
    std::function<const Curve*()> m_reference;
};

} // namespace app
