#pragma once

#include "app/tables/table_content.h"
#include "app/timedomain/time_domain_line.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QDoubleSpinBox;
class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class Curve;
class TableWindow;
class TimeDomainView;

// The faults table: one row per fault, the curves in the order given and
// each curve's faults by distance: the curve, where the fault lies across
// (distance or time), its impulse, and whether the impedance goes higher or
// lower there (a band-pass transform cannot tell). A curve without a fault
// above `threshold` has a row that says so; one that could not be
// transformed, its problem; one not worked out yet, that it is on its way.
TableContent faultsTable(const std::vector<const Curve*>& curves,
                         const std::function<const TimeDomainLine*(const Curve&)>& lineOf, TimeDomainAcross across,
                         double threshold);

// The faults table's tool window: "Faults table" in the chart's menu and
// Ctrl+F open it, in any view; a box in it sets the threshold (0.05 to
// start). It follows the visible curves and the time-domain choice while it
// shows, and while it shows the view works the faults out even when another
// view is on the chart.
class FaultsTableControl : public QObject {
    Q_OBJECT
public:
    FaultsTableControl(QWidget* window, ChartMenu& menu, chart::TChart& chart, TimeDomainView& view);

    TableWindow* table() const { return m_table; }
    QDoubleSpinBox* thresholdBox() const { return m_threshold; }
    void setDecimalSeparator(char decimalSeparator);
    void showTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRefresh();
    void refresh();

    chart::TChart& m_chart;
    TimeDomainView& m_view;
    TableWindow* m_table;
    QDoubleSpinBox* m_threshold;
    QTimer m_refresh;
};

} // namespace app
