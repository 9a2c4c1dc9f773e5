/*
 * Keeps two sets of markers, one at frequencies and one at places in the time-domain view, and
 * shows the set that fits the current view on the chart and in the table. Commands turn a pixel
 * into a marker's value or number and change a set. The set's signal, like those of the chart and
 * the view, starts a timer of no delay, and its timeout redraws lines, dots and table from the
 * sets. Lines are handed to the chart in the order of the markers, and hit tests and drags rely on
 * that to get from a line's index back to its marker.
 */
#include "app/markers/marker_control.h"

#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/curves/shown_points.h"
#include "app/markers/marker_columns.h"
#include "app/markers/marker_table.h"
#include "app/menus/chart_menu.h"
#include "app/placement/tool_window_place.h"
#include "app/tables/column_choice.h"
#include "app/tables/table_window.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/band_readings.h"
#include "rf/reflection_interpolation.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

std::vector<ColumnChoice::Column> markerColumnChoices()
{
    std::vector<ColumnChoice::Column> columns;
    for (const MarkerColumnGroup& group : markerColumnGroups())
        columns.push_back({group.key, group.title, group.shownAtFirst});
    return columns;
}

// How near the pointer a marker's ring on the Smith chart must be to be
// taken for it, in pixels.
constexpr int kRingGrip = 6;

// A curve can have several lines, so the line is looked for among all lines of each curve. Null
// means that it belongs to no curve on the chart.
const Curve* curveOfLine(const chart::TChart& chart, const chart::TLineSeries* line)
{
    for (const Curve* curve : curvesOnChart(chart)) {
        const std::vector<chart::TLineSeries*> lines = curve->lines();
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return curve;
    }
    return nullptr;
}

// The frequencies of the curve's points that lie in the shown part of the
// plane.
std::optional<chart::Interval> shownFrequencies(const Curve& curve, const chart::Interval& x,
                                                const chart::Interval& y)
{
    // The range starts inverted, from plus to minus infinity, so the first point inside sets both
    // ends.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const touchstone::ReflectionPoint& point : curve.shownReflection().points) {
        if (point.gamma.real() >= x.lo && point.gamma.real() <= x.hi && point.gamma.imag() >= y.lo
            && point.gamma.imag() <= y.hi) {
            lowest = std::min(lowest, point.frequency);
            highest = std::max(highest, point.frequency);
        }
    }
    // With no point inside, the range is still inverted and the test fails. A single point passes,
    // with both ends equal.
    if (!(lowest <= highest))
        return std::nullopt;
    return chart::Interval{lowest, highest};
}

} // namespace

// m_columns is built from *m_table, so m_table must stay declared before it in the class: members
// are initialised in the order of their declaration, not of this list.
MarkerControl::MarkerControl(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views)
    : QObject(window)
    , m_window(window)
    , m_chart(chart)
    , m_menu(menu)
    , m_views(views)
    , m_table(new TableWindow(window, QStringLiteral("Markers"), QStringLiteral("markers"),
                              [&chart] { return sourceFiles(chart); }))
    , m_columns(new ColumnChoice(*m_table, QStringLiteral("markerTable/columns"), markerColumnChoices()))
    , m_markerMenu(new MarkerMenu(&chart))
{
    m_table->setObjectName(QStringLiteral("markerTable"));
    new ToolWindowPlace(m_table, QStringLiteral("markerTable"));
    // Starting a timer that already runs only restarts it, so several changes within one turn of
    // the event loop end in a single refresh.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, guarded(window, [this] { refresh(); }));
    connect(m_columns, &ColumnChoice::changed, this, &MarkerControl::refresh);
    for (MarkerSet* set : {&m_markers, &m_alongLine}) {
        connect(set, &MarkerSet::changed, this, &MarkerControl::scheduleRefresh);
        connect(set, &MarkerSet::added, this, [this, set] {
            // The first marker brings the table, unless the user closed it.
            if (set->markers().size() == 1) {
                // Filled first, so that the table does not open empty. The count is one again when
                // a marker is added after all were removed, so this can happen more than once in a
                // run.
                refresh();
                showToolWindowUnlessClosed(m_table);
            }
        });
    }
    connect(&chart, &chart::TChart::seriesUpdated, this, &MarkerControl::scheduleRefresh);
    connect(&views, &ViewSwitch::viewChanged, this, &MarkerControl::scheduleRefresh);
    // The axes that the places in m_alongLine are measured in. followTimeDomainAxes() converts
    // from these when the unit changes.
    m_timeAxes = views.timeDomainAxes();
    connect(&views, &ViewSwitch::timeDomainAxesChanged, this, &MarkerControl::followTimeDomainAxes);
    connect(&chart, &chart::TChart::mouseMoved, this, [this](Qt::KeyboardModifiers, int x, int y) {
        m_pointer = QPoint(x, y);
    });
    connect(&chart, &chart::TChart::mouseLeft, this, [this] { m_pointer.reset(); });
    connect(&chart, &chart::TChart::middleClicked, this, guarded(window, [this](const QPoint& at) { addAt(at); }));
    connect(&chart, &chart::TChart::markerLineDragged, this, [this](int index, double x) {
        // The index counts the lines as showOnChart() last handed them over. As the redraw is
        // delayed, the set can be shorter than the lines by now, hence the check of the range
        // before the marker is looked up.
        MarkerSet& shown = shownMarkers();
        const std::vector<Marker>& markers = shown.markers();
        if (index >= 0 && std::size_t(index) < markers.size())
            shown.move(markers[std::size_t(index)].number, x);
    });
    // A command from the menu acts where the menu was asked for; the flag
    // outlives the menu's closing just long enough for the chosen command.
    connect(&menu, &ChartMenu::aboutToShow, this, [this] { m_fromMenu = true; });
    connect(menu.menu(), &QMenu::aboutToHide, this, [this] {
        // Qt hides a menu before it triggers the chosen action. Cleared right here, the flag would
        // make commandPlace() answer with the pointer instead of the menu's place.
        QTimer::singleShot(0, this, [this] { m_fromMenu = false; });
    });
    addActions(menu);
    addMarkerMenuActions();
}

void MarkerControl::addMarkerMenuActions()
{
    auto* remove = new QAction(QStringLiteral("&Remove marker"), this);
    remove->setObjectName(QStringLiteral("removeThisMarker"));
    auto* removeAll = new QAction(QStringLiteral("Remove &all markers"), this);
    auto* table = new QAction(QStringLiteral("Marker &table"), this);
    // Acts on m_markers without asking for the view, because showMarkerMenuAt() opens this menu
    // only while the frequency markers show.
    connect(remove, &QAction::triggered, this, [this] { m_markers.remove(m_markerMenu->marker()); });
    connect(removeAll, &QAction::triggered, &m_markers, &MarkerSet::clear);
    connect(table, &QAction::triggered, this, guarded(m_window, [this] { showTable(); }));
    for (QAction* action : {remove, removeAll, table})
        m_markerMenu->addOwnAction(action);
}

bool MarkerControl::showMarkerMenuAt(const QPoint& pixel)
{
    // Its commands act on a frequency; the chart's menu has the rest.
    if (!showsFrequencyMarkers())
        return false;
    const std::optional<int> number = markerAt(pixel);
    if (!number)
        return false;
    m_markerMenu->showFor(*number, pixel);
    return true;
}

void MarkerControl::addActions(ChartMenu& menu)
{
    auto* add = new QAction(QStringLiteral("Add &marker"), this);
    add->setObjectName(QStringLiteral("addMarker"));
    add->setShortcut(QKeySequence(Qt::Key_M));
    auto* lowest = new QAction(QStringLiteral("Marker at &lowest VSWR"), this);
    lowest->setObjectName(QStringLiteral("markerAtLowestVswr"));
    auto* remove = new QAction(QStringLiteral("&Remove marker"), this);
    remove->setObjectName(QStringLiteral("removeMarker"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    auto* removeAll = new QAction(QStringLiteral("Remove &all markers"), this);
    removeAll->setObjectName(QStringLiteral("removeAllMarkers"));
    auto* table = new QAction(QStringLiteral("Marker &table"), this);
    table->setObjectName(QStringLiteral("markerTableAction"));
    table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));

    // Wraps a command so that its place is looked up when it is triggered, not when it is
    // connected. Without a place, as when a shortcut is pressed while the pointer is off the
    // chart, nothing happens.
    const auto atPlace = [this](void (MarkerControl::*command)(const QPoint&)) {
        return guarded(m_window, [this, command] {
            if (const std::optional<QPoint> place = commandPlace())
                (this->*command)(*place);
        });
    };
    connect(add, &QAction::triggered, this, atPlace(&MarkerControl::addAt));
    connect(lowest, &QAction::triggered, this, atPlace(&MarkerControl::addAtLowestVswr));
    connect(remove, &QAction::triggered, this, atPlace(&MarkerControl::removeAt));
    connect(removeAll, &QAction::triggered, this, [this] { shownMarkers().clear(); });
    connect(table, &QAction::triggered, this, guarded(m_window, [this] { showTable(); }));
    for (QAction* action : {add, lowest, remove, removeAll})
        menu.addAction(ChartMenu::Group::Markers, action);
    menu.addAction(ChartMenu::Group::Tables, table);

    connect(&menu, &ChartMenu::aboutToShow, this, [this, add, lowest, remove, removeAll](const QPoint& at) {
        // Judged anew each time the menu opens, for the place it opens at. Adding needs a curve
        // and room in the shown set; the lowest VSWR also needs a view whose points have
        // frequencies.
        const bool onCurve = m_chart.SeriesCount() > 0 && m_chart.plotArea().contains(at);
        MarkerSet& shown = shownMarkers();
        add->setEnabled(onCurve && !shown.isFull());
        lowest->setEnabled(onCurve && !shown.isFull() && pointsHaveFrequencies(m_views.view()));
        remove->setEnabled(markerAt(at).has_value());
        removeAll->setEnabled(!shown.isEmpty());
    });
}

MarkerSet& MarkerControl::shownMarkers()
{
    // Chosen at each call, so a reference kept across a change of view may no longer be the set on
    // show.
    return showsFrequencyMarkers() ? m_markers : m_alongLine;
}

bool MarkerControl::showsFrequencyMarkers() const
{
    return pointsHaveFrequencies(m_views.view());
}

void MarkerControl::clear()
{
    // Both sets go, including the one that the current view does not show.
    m_markers.clear();
    m_alongLine.clear();
}

void MarkerControl::setAlongLineTable(AlongLineTable table)
{
    m_alongLineTable = std::move(table);
    scheduleRefresh();
}

void MarkerControl::followTimeDomainAxes()
{
    const TimeDomainAxes axes = m_views.timeDomainAxes();
    if (axes.across != m_timeAxes.across) {
        // A copy, because move() changes the set while the loop runs. In this set the field named
        // frequency holds a place across, in the unit of the axis.
        const std::vector<Marker> markers = m_alongLine.markers();
        for (const Marker& marker : markers)
            m_alongLine.move(marker.number,
                             acrossValueIn(marker.frequency, m_timeAxes.across, axes.across, m_timeAxes.velocityFactor));
    }
    // Replaced only after the loop, which still needs the old unit and the old velocity factor to
    // convert from.
    m_timeAxes = axes;
    // The values read at the markers change with what goes up.
    scheduleRefresh();
}

std::optional<QPoint> MarkerControl::commandPlace() const
{
    if (m_fromMenu)
        return m_menu.requestedAt();
    // Empty once the pointer has left the chart.
    return m_pointer;
}

void MarkerControl::setDecimalSeparator(char decimalSeparator)
{
    m_table->setDecimalSeparator(decimalSeparator);
}

std::optional<double> MarkerControl::frequencyAt(const QPoint& pixel) const
{
    if (!m_chart.hasBeenPainted() || !m_chart.plotArea().contains(pixel) || visibleCurvesOnChart(m_chart).empty())
        return std::nullopt;
    // This is whatever the axis across measures: a frequency, or in the time-domain view a place,
    // which addAt() then puts into the set of that view.
    if (m_chart.kind() == chart::ChartKind::Cartesian)
        return m_chart.XImageToGraph(pixel.x());
    const chart::SeriesPoint nearest = m_chart.nearestPoint(pixel);
    if (!nearest.isFound())
        return std::nullopt;
    const Curve* curve = Curve::of(*m_chart.Series(nearest.series));
    if (!curve)
        return std::nullopt;
    const touchstone::SweepPoints& points = curve->shownReflection().points;
    // The index comes from the drawn line, while the frequency is read from the curve's
    // reflection. An index beyond its points gives no marker instead of a read past the end.
    if (nearest.index >= points.size())
        return std::nullopt;
    return points[nearest.index].frequency;
}

void MarkerControl::addAt(const QPoint& pixel)
{
    if (const std::optional<double> frequency = frequencyAt(pixel))
        shownMarkers().add(*frequency);
}

const Curve* MarkerControl::curveNearest(const QPoint& pixel) const
{
    const chart::SeriesPoint nearest = m_chart.nearestPoint(pixel);
    if (!nearest.isFound())
        return nullptr;
    return curveOfLine(m_chart, m_chart.Series(nearest.series));
}

void MarkerControl::addAtLowestVswr(const QPoint& pixel)
{
    if (!pointsHaveFrequencies(m_views.view()))
        return;
    const Curve* curve = curveNearest(pixel);
    if (!curve)
        return;
    // On a Cartesian chart the visible range across is already a range of frequencies. Otherwise
    // both axes are parts of the reflection, and the range has to be gathered from the points that
    // lie in view.
    const std::optional<chart::Interval> shown =
        m_chart.kind() == chart::ChartKind::Cartesian
            ? std::optional<chart::Interval>(m_chart.visibleX())
            : shownFrequencies(*curve, m_chart.visibleX(), m_chart.visibleY());
    if (!shown)
        return;
    // Worked out from the reflection, so the lowest VSWR is found whatever quantity the view
    // draws.
    const std::vector<touchstone::VswrPoint> points = vswrPoints(curve->shownReflection());
    const rf::BandReadings readings(points);
    if (const std::optional<rf::LowestPoint> lowest = readings.lowestWithin(shown->lo, shown->hi))
        m_markers.add(lowest->frequency);
}

std::optional<int> MarkerControl::markerAt(const QPoint& pixel) const
{
    // The same choice as in shownMarkers(), which is not const and so cannot be called here. The
    // two must agree, since removeAt() takes the number found here out of the shown set.
    const std::vector<Marker>& markers =
        (pointsHaveFrequencies(m_views.view()) ? m_markers : m_alongLine).markers();
    if (m_chart.kind() == chart::ChartKind::Cartesian) {
        // Line i belongs to marker i of the set. The bound matters while a removal is not yet
        // redrawn.
        const std::optional<std::size_t> line = m_chart.markerLineAt(pixel);
        if (line && *line < markers.size())
            return markers[*line].number;
        return std::nullopt;
    }
    std::optional<int> found;
    // One more than the grip, so that the strict comparison below accepts a distance of 6 and
    // refuses 7.
    int nearest = kRingGrip + 1;
    for (const Curve* curve : visibleCurvesOnChart(m_chart)) {
        const rf::ReflectionInterpolation interpolation(curve->shownReflection().points);
        for (const Marker& marker : markers) {
            const std::optional<std::complex<double>> gamma = interpolation.at(marker.frequency);
            if (!gamma)
                continue;
            const QPoint ring(m_chart.XGraphToImage(gamma->real()), m_chart.YGraphToImage(gamma->imag()));
            // The steps across and down are added: a ring 4 pixels across and 2 down is 6 away and
            // is taken, one 4 across and 3 down is 7 away and is not.
            const int distance = (ring - pixel).manhattanLength();
            // At equal distance the one found first stays, by order of curves and then of markers.
            if (distance < nearest) {
                nearest = distance;
                found = marker.number;
            }
        }
    }
    return found;
}

void MarkerControl::removeAt(const QPoint& pixel)
{
    if (const std::optional<int> number = markerAt(pixel))
        shownMarkers().remove(*number);
}

void MarkerControl::showTable()
{
    showToolWindow(m_table);
    // Shown, it is filled even without markers: its headers tell what it is for.
    refresh();
}

void MarkerControl::settle()
{
    if (!m_refresh.isActive())
        return;
    // Stopped first, so that the change shown now is not worked out a second time by the timeout.
    m_refresh.stop();
    refresh();
}

void MarkerControl::scheduleRefresh()
{
    m_refresh.start();
}

void MarkerControl::refresh()
{
    // Comes before the early return below, so the chart follows every refresh even when the table
    // is left alone.
    showOnChart();
    const MarkerSet& shown = shownMarkers();
    // A hidden table is still filled while there are markers, and a visible one is still updated
    // when the last marker goes, so that its row does not stay behind.
    if (!m_table->isVisible() && shown.isEmpty())
        return;
    // The time-domain view's table has columns of its own.
    m_columns->setEnabled(pointsHaveFrequencies(m_views.view()));
    // Without a reference callback the table gets null and shows no differences to another curve.
    if (pointsHaveFrequencies(m_views.view()))
        m_table->setContent(markerTable(shown.markers(), visibleCurvesOnChart(m_chart), m_columns->shown(),
                                        m_reference ? m_reference() : nullptr));
    else if (m_alongLineTable)
        m_table->setContent(m_alongLineTable(shown.markers(), visibleCurvesOnChart(m_chart)));
}

void MarkerControl::showOnChart()
{
    std::vector<chart::MarkerLine> lines;
    std::vector<chart::MarkerDot> dots;
    if (m_chart.kind() == chart::ChartKind::Cartesian) {
        for (const Marker& marker : shownMarkers().markers())
            lines.push_back({marker.frequency, markerColor(marker.number), QString::number(marker.number)});
    } else if (!m_markers.isEmpty()) {
        for (const Curve* curve : visibleCurvesOnChart(m_chart)) {
            // Made once per curve and used for all markers. A marker at whose frequency it gives
            // no value gets no dot on that curve.
            const rf::ReflectionInterpolation interpolation(curve->shownReflection().points);
            for (const Marker& marker : m_markers.markers()) {
                if (const std::optional<std::complex<double>> gamma = interpolation.at(marker.frequency))
                    dots.push_back({QPointF(gamma->real(), gamma->imag()), markerColor(marker.number),
                                    QString::number(marker.number)});
            }
        }
    }
    // Both are set each time, even when empty: this is what removes the lines after a change to
    // the Smith chart, and the dots after a change back.
    m_chart.setMarkerLines(std::move(lines));
    m_chart.setMarkerDots(std::move(dots));
}

} // namespace app
