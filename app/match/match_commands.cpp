/*
 * Puts the match command into the chart's menu and into the marker's own menu, and turns a place
 * on the chart into the marker and curve to match. Both actions end in matchAt(): the first passes
 * only the place, the second the marker as well. The one match window is created with this object
 * and reused by each command.
 */
#include "app/match/match_commands.h"

#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_pick.h"
#include "app/match/match_window.h"
#include "app/menus/chart_menu.h"
#include "chart/chart.h"

#include <QAction>

namespace app {

MatchCommands::MatchCommands(QWidget* window, ChartMenu& menu, MarkerControl& markers, const chart::TChart& chart,
                             DerivedCurves& derived)
    : QObject(window), m_markers(markers), m_chart(chart),
      m_window(new MatchWindow(window, chart, markers.markers(), derived))
{
    auto* fromChart = new QAction(QStringLiteral("Matc&h at marker..."), this);
    fromChart->setObjectName(QStringLiteral("matchAtMarker"));
    connect(fromChart, &QAction::triggered, this, guarded(window, [this, &menu] { matchAt(menu.requestedAt()); }));
    menu.addAction(ChartMenu::Group::Markers, fromChart);
    // Decided anew at each opening of the menu, since markers and curves may come and go in
    // between.
    connect(&menu, &ChartMenu::aboutToShow, fromChart, [this, fromChart] {
        fromChart->setEnabled(m_markers.showsFrequencyMarkers() && !m_markers.markers().isEmpty() &&
                              !curvesOnChart(m_chart).empty());
    });

    auto* fromMarker = new QAction(QStringLiteral("Matc&h at marker..."), this);
    fromMarker->setObjectName(QStringLiteral("matchThisMarker"));
    MarkerMenu& markerMenu = markers.markerMenu();
    connect(fromMarker, &QAction::triggered, this, guarded(window, [this, &markerMenu] {
                matchAt(markerMenu.place(), markerMenu.marker());
            }));
    markerMenu.addAction(fromMarker);
}

void MatchCommands::setDecimalSeparator(char decimalSeparator)
{
    m_window->setDecimalSeparator(decimalSeparator);
}

void MatchCommands::matchAt(const QPoint& pixel, std::optional<int> marker)
{
    const std::vector<const Curve*> visible = visibleCurvesOnChart(m_chart);
    const std::vector<Marker>& markers = m_markers.markers().markers();
    // A marker given by the caller is kept, even if another one lies nearer the place.
    if (!marker)
        marker = markerNearest(m_chart, visible, markers, pixel);
    // Without markers there is nothing to match at, and the window stays as it was.
    if (!marker)
        return;
    const Curve* curve = nullptr;
    for (const Marker& each : markers) {
        if (each.number == *marker)
            curve = curveNearestAt(m_chart, visible, each.frequency, pixel);
    }
    // None reaches the marker: the window says so of the first one shown.
    if (!curve && !visible.empty())
        curve = visible.front();
    // With no visible curve this passes null, and showFor() then takes the first curve on the
    // chart.
    m_window->showFor(curve, *marker);
}

} // namespace app
