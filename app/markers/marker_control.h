#pragma once

#include "app/markers/marker_menu.h"
#include "app/markers/marker_set.h"
#include "app/tables/table_content.h"
#include "app/views/time_domain_axes.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class ColumnChoice;
class Curve;
class TableWindow;
class ViewSwitch;

// Markers on the chart and their table. A middle click or M places one at
// the pointer, as does "Add marker" in the chart's menu at the menu's place;
// a left drag on a marker's line moves it; Delete removes the one under the
// pointer; "Marker at lowest VSWR" finds the lowest VSWR of the curve nearest
// the menu's place within what shows. On the Smith chart, where frequency has
// no axis, a marker is placed at the frequency of the nearest curve point
// and shows as a ring on every visible curve. The time-domain view, where
// no point has a frequency, has markers of its own, at places across (they
// follow a change of unit); its table reads each curve there. The marker
// table (Ctrl+M) opens by itself at the first marker and follows every
// change of markers and curves. A right click on a frequency marker's line
// or ring opens its own menu (markerMenu()). Which figures the table shows
// is chosen in its header's menu, and kept in the settings.
class MarkerControl : public QObject {
    Q_OBJECT
public:
    // The time-domain view's marker table, from its markers and the visible curves.
    using AlongLineTable = std::function<TableContent(const std::vector<Marker>&, const std::vector<const Curve*>&)>;

    MarkerControl(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views);

    // The markers at frequencies.
    MarkerSet& markers() { return m_markers; }
    MarkerMenu& markerMenu() { return *m_markerMenu; }
    // Opens the menu of the marker under `pixel`; false when none is there.
    bool showMarkerMenuAt(const QPoint& pixel);
    // The time-domain view's, in the unit across it shows.
    MarkerSet& alongLineMarkers() { return m_alongLine; }
    // The markers of the view shown.
    MarkerSet& shownMarkers();
    // Whether those are the markers at frequencies.
    bool showsFrequencyMarkers() const;
    void clear();
    void setAlongLineTable(AlongLineTable table);
    TableWindow* table() const { return m_table; }
    void setDecimalSeparator(char decimalSeparator);

    // The frequency a marker placed at `pixel` of the chart gets; none
    // outside the plotting area or without a curve there.
    std::optional<double> frequencyAt(const QPoint& pixel) const;
    void addAt(const QPoint& pixel);
    // Removes the marker whose line or ring is under `pixel`.
    void removeAt(const QPoint& pixel);
    void addAtLowestVswr(const QPoint& pixel);
    void showTable();
    // Shows at once what a change of markers or curves waits to show, as a
    // picture drawn now must.
    void settle();
    // The curve the table's differences are to; none without.
    void setReference(std::function<const Curve*()> reference) { m_reference = std::move(reference); }
    // Worked out again at the next turn of the event loop.
    void scheduleRefresh();

private:
    void addActions(ChartMenu& menu);
    void addMarkerMenuActions();
    // Where a command acts: the menu's place while the menu is the way in,
    // else the pointer on the chart.
    std::optional<QPoint> commandPlace() const;
    const Curve* curveNearest(const QPoint& pixel) const;
    std::optional<int> markerAt(const QPoint& pixel) const;
    void refresh();
    void showOnChart();
    void followTimeDomainAxes();

    QWidget* m_window;
    chart::TChart& m_chart;
    ChartMenu& m_menu;
    ViewSwitch& m_views;
    MarkerSet m_markers;
    MarkerSet m_alongLine;
    TimeDomainAxes m_timeAxes;
    AlongLineTable m_alongLineTable;
    TableWindow* m_table;
    ColumnChoice* m_columns;
    MarkerMenu* m_markerMenu;
    QTimer m_refresh;
    std::optional<QPoint> m_pointer;
    bool m_fromMenu = false;
    std::function<const Curve*()> m_reference;
};

} // namespace app
