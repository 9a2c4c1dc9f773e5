/*
 * Keeps the time-domain lines of the chart's curves in step with the curves and with the user's
 * choice. Changes only start a timer; update() then finds the curves whose record is old and hands
 * their reflections to m_work, and takeLines() puts the results on the curves and into m_records.
 * A record counts only while its generation matches the choice and its revision matches what the
 * curve shows, so old results need no hunting down. refreshChart() draws messages, note and limits
 * from the current records alone. settle() runs the same path through at once for callers that
 * cannot wait for the timer.
 */
#include "app/timedomain/time_domain_view.h"

#include "app/common/chart_note.h"
#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/menus/chart_menu.h"
#include "app/settings/user_settings.h"
#include "app/timedomain/time_domain_dialog.h"
#include "app/timedomain/time_domain_note.h"
#include "app/timedomain/time_domain_work.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// choose() writes these keys and restore() reads them; under another name a choice already kept
// would no longer be found.
const QString quantitySetting = QStringLiteral("timeDomain/quantity");
const QString acrossSetting = QStringLiteral("timeDomain/across");
const QString velocityFactorSetting = QStringLiteral("timeDomain/velocityFactor");
const QString windowSetting = QStringLiteral("timeDomain/window");

// The order is that of the menu, and the index of each entry is also its place in
// m_quantityActions.
constexpr std::array<TimeDomainQuantity, 3> quantities = {TimeDomainQuantity::Impulse, TimeDomainQuantity::Step,
                                                          TimeDomainQuantity::Impedance};
constexpr std::array<TimeDomainAcross, 3> acrosses = {TimeDomainAcross::Metres, TimeDomainAcross::Feet,
                                                      TimeDomainAcross::Nanoseconds};

// The full view across reaches a half past the farthest fault, and at
// least this many resolutions past it: a cable is seen whole, not the
// thousands of metres of nothing a fine sweep sees beyond it.
constexpr double pastTheFarthest = 1.5;
constexpr double resolutionsPastTheFarthest = 10.0;
// And before time zero a tenth of that, where the reflection at the port
// itself spreads.
constexpr double shareBeforeZero = 0.1;
// The impedance's full view goes up to this many times the reference: past
// an open end it runs off towards a pole.
constexpr double impedanceCeiling = 4.0;
// Less than this goes by unannounced.
constexpr int momentMilliseconds = 300;

// A curve is a child object of its series; a parent of another type gives null.
chart::TLineSeries* seriesOf(const Curve& curve)
{
    return qobject_cast<chart::TLineSeries*>(curve.parent());
}

} // namespace

TimeDomainView::TimeDomainView(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views)
    : QObject(window)
    , m_window(window)
    , m_chart(chart)
    , m_views(views)
    , m_work(new TimeDomainWork(this, [this](std::uint64_t ticket, std::vector<TimeDomainLine>& lines) {
        takeLines(ticket, lines);
    }))
{
    m_update.setSingleShot(true);
    // An interval of zero fires once control is back in the event loop, so a burst of changes ends
    // in one update().
    m_update.setInterval(0);
    connect(&m_update, &QTimer::timeout, this, guarded(window, [this] { update(); }));
    m_longWork.setSingleShot(true);
    m_longWork.setInterval(momentMilliseconds);
    connect(&m_longWork, &QTimer::timeout, this, guarded(window, [this] {
                // The work may have ended just as the timer ran out, so the message depends on
                // what is busy now.
                m_sayWorking = m_work->isBusy();
                refreshChart();
            }));
    // Shown or hidden, a curve's message comes or goes too.
    connect(&chart, &chart::TChart::seriesUpdated, this, &TimeDomainView::scheduleUpdate);
    connect(&views, &ViewSwitch::viewChanged, this, [this] {
        scheduleUpdate();
        refreshChart();
    });
    addMenu(menu);
    m_views.setTimeDomainAxes(m_choice.axes);
}

TimeDomainView::~TimeDomainView() = default;

void TimeDomainView::addMenu(ChartMenu& menu)
{
    auto* submenu = new QMenu(QStringLiteral("Time &domain"), &m_chart);
    submenu->setObjectName(QStringLiteral("timeDomainMenu"));
    auto* upGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const TimeDomainQuantity quantity = quantities[i];
        QAction* action = submenu->addAction(quantityTitle(quantity));
        action->setObjectName(QStringLiteral("timeDomain_") + quantityKey(quantity));
        action->setCheckable(true);
        upGroup->addAction(action);
        connect(action, &QAction::triggered, this, guarded(m_window, [this, quantity] {
                    TimeDomainChoice chosen = m_choice;
                    chosen.axes.quantity = quantity;
                    choose(chosen);
                    // What goes up is asked for to be seen.
                    m_views.setView(View::TimeDomain);
                }));
        m_quantityActions[i] = action;
    }
    submenu->addSeparator();
    auto* acrossGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < acrosses.size(); ++i) {
        const TimeDomainAcross across = acrosses[i];
        QAction* action = submenu->addAction(acrossTitle(across));
        action->setObjectName(QStringLiteral("timeDomain_") + acrossKey(across));
        action->setCheckable(true);
        acrossGroup->addAction(action);
        connect(action, &QAction::triggered, this, guarded(m_window, [this, across] {
                    TimeDomainChoice chosen = m_choice;
                    chosen.axes.across = across;
                    choose(chosen);
                }));
        m_acrossActions[i] = action;
    }
    submenu->addSeparator();
    QAction* ask = submenu->addAction(QStringLiteral("&Velocity factor and window..."));
    ask->setObjectName(QStringLiteral("timeDomainSettings"));
    connect(ask, &QAction::triggered, this, guarded(m_window, [this] { askVelocityFactorAndWindow(); }));
    menu.addMenu(ChartMenu::Group::View, submenu);
    // Ticks the defaults, as no choice has been restored yet.
    showChoiceInMenu();
}

void TimeDomainView::showChoiceInMenu()
{
    // setChecked() does not emit triggered(), so ticking the entries here does not run their
    // handlers and choose again.
    for (std::size_t i = 0; i < quantities.size(); ++i)
        m_quantityActions[i]->setChecked(quantities[i] == m_choice.axes.quantity);
    for (std::size_t i = 0; i < acrosses.size(); ++i)
        m_acrossActions[i]->setChecked(acrosses[i] == m_choice.axes.across);
}

// Applies the choice as setChoice() does and then writes it to the settings. A new field of the
// choice that should last needs a key here and a matching read in restore().
void TimeDomainView::choose(const TimeDomainChoice& choice)
{
    setChoice(choice);
    const std::unique_ptr<QSettings> settings = userSettings();
    settings->setValue(quantitySetting, quantityKey(choice.axes.quantity));
    settings->setValue(acrossSetting, acrossKey(choice.axes.across));
    settings->setValue(velocityFactorSetting, choice.axes.velocityFactor);
    settings->setValue(windowSetting, QString::fromStdString(rf::timeDomainWindowName(choice.window)));
}

void TimeDomainView::setChoice(const TimeDomainChoice& choice)
{
    m_choice = choice;
    // Raised before linesChanged() goes out, so that whoever calls lineOf() in answer gets null
    // rather than a line of the former choice.
    ++m_generation;
    showChoiceInMenu();
    m_views.setTimeDomainAxes(choice.axes);
    scheduleUpdate();
    emit linesChanged();
}

void TimeDomainView::restore()
{
    const std::unique_ptr<QSettings> settings = userSettings();
    // Each setting is checked on its own: one that is absent or does not parse leaves that field
    // as it is now, and the others are still taken.
    TimeDomainChoice kept = m_choice;
    if (const auto quantity = quantityFromKey(settings->value(quantitySetting).toString()))
        kept.axes.quantity = *quantity;
    if (const auto across = acrossFromKey(settings->value(acrossSetting).toString()))
        kept.axes.across = *across;
    bool isNumber = false;
    const double factor = settings->value(velocityFactorSetting).toDouble(&isNumber);
    if (isNumber && !rf::velocityFactorProblem(factor))
        kept.axes.velocityFactor = factor;
    if (const auto window = rf::parseTimeDomainWindow(settings->value(windowSetting).toString().toStdString()))
        kept.window = *window;
    // setChoice() and not choose(), since what was just read need not be written back.
    setChoice(kept);
}

void TimeDomainView::askVelocityFactorAndWindow()
{
    TimeDomainDialog dialog(m_choice, m_decimalSeparator, m_window);
    if (dialog.exec() == QDialog::Accepted)
        choose(dialog.chosen());
}

void TimeDomainView::setWantedElsewhere(bool wanted)
{
    m_wantedElsewhere = wanted;
    scheduleUpdate();
}

bool TimeDomainView::wanted() const
{
    return m_wantedElsewhere || m_views.view() == View::TimeDomain;
}

bool TimeDomainView::isWorking() const
{
    // An update still waiting on its timer counts as work, because it may be about to ask for
    // lines.
    return m_work->isBusy() || m_update.isActive();
}

void TimeDomainView::scheduleUpdate()
{
    m_update.start();
}

double TimeDomainView::velocityFactorOf(const Curve& curve) const
{
    // A curve's own feedline goes before the factor of the choice, which serves the curves without
    // one.
    return curve.feedline() ? curve.feedline()->line.velocityFactor : m_choice.axes.velocityFactor;
}

const TimeDomainView::Record* TimeDomainView::currentRecord(const Curve& curve) const
{
    // The map may still hold an entry for a deleted series, whose address a new one can take over.
    // The guarded pointer in the record tells them apart, as it turns null with the deletion.
    const auto found = m_records.find(seriesOf(curve));
    if (found == m_records.end())
        return nullptr;
    const Record& record = found->second;
    const bool current =
        record.series && record.generation == m_generation && record.revision == curve.shownRevision();
    return current ? &record : nullptr;
}

const TimeDomainLine* TimeDomainView::lineOf(const Curve& curve) const
{
    const Record* record = currentRecord(curve);
    return record ? &record->line : nullptr;
}

TimeDomainView::Record& TimeDomainView::recordFor(chart::TLineSeries* series)
{
    Record& record = m_records[series];
    // A series made where a deleted one was starts afresh.
    if (!record.series)
        record = Record{series, 0, 0, 0.0, {}};
    return record;
}

void TimeDomainView::update()
{
    if (!wanted()) {
        // Old by the time anything wants them again; and a walk over many
        // curves at every change of one would cost the views that need none.
        m_records.clear();
        refreshChart();
        return;
    }
    const std::vector<Curve*> curves = curvesOnChartToChange(m_chart);
    // Curves gone take their records with them.
    std::unordered_map<const chart::TLineSeries*, Record> kept;
    for (const Curve* curve : curves) {
        const auto found = m_records.find(seriesOf(*curve));
        // Moves the record across, samples and all; the old map is replaced right after the loop.
        if (found != m_records.end() && found->second.series)
            kept.insert(std::move(*found));
    }
    m_records = std::move(kept);
    // Shows what is current before asking for more, so the messages of curves that are gone or
    // changed do not stay up while the work runs.
    refreshChart();
    std::vector<Asked> asked;
    for (const Curve* curve : curves) {
        if (!currentRecord(*curve))
            asked.push_back({seriesOf(*curve), curve->shownRevision(),
                             curve->shownReflection().facts.referenceResistance});
    }
    // Compares series and revision only: the reference belongs to what the curve shows at that
    // revision.
    const auto same = [](const Asked& a, const Asked& b) { return a.series == b.series && a.revision == b.revision; };
    // The same curves at the same revisions, asked for under the same choice, are already being
    // worked out, so a second request would only repeat it. One curve more, or one changed, makes
    // the lists differ and a new request goes out.
    const bool underWay = m_askedGeneration == m_generation && m_work->isBusy() &&
                          std::equal(asked.begin(), asked.end(), m_asked.begin(), m_asked.end(), same);
    if (asked.empty() || underWay)
        return;
    std::vector<TimeDomainInput> inputs;
    inputs.reserve(asked.size());
    // The inputs keep the order of `asked`, because takeLines() matches lines to curves by index.
    for (const Asked& one : asked) {
        const Curve& curve = *Curve::of(*one.series);
        inputs.push_back({curve.sharedReflectionFor(Quantity::TimeDomain), velocityFactorOf(curve)});
    }
    m_asked = std::move(asked);
    m_askedGeneration = m_generation;
    m_askedTicket = m_work->request(std::move(inputs), m_choice);
    // A timer already running is left alone. Otherwise requests coming every 200 ms would put off
    // the 300 ms message for as long as they went on.
    if (!m_sayWorking && !m_longWork.isActive())
        m_longWork.start();
}

void TimeDomainView::takeLines(std::uint64_t ticket, std::vector<TimeDomainLine>& lines)
{
    // Only when nothing is left to do does the message go; a newer request still running keeps its
    // timer or its message.
    if (!m_work->isBusy()) {
        m_longWork.stop();
        m_sayWorking = false;
    }
    // Lines of an earlier request, or of a choice since replaced, are dropped. They would be
    // stored under the present generation and pass for current.
    if (ticket != m_askedTicket || m_askedGeneration != m_generation)
        return;
    const bool shown = m_views.view() == View::TimeDomain;
    const std::vector<Asked> asked = std::move(m_asked);
    m_asked.clear();
    for (std::size_t i = 0; i < asked.size() && i < lines.size(); ++i) {
        // The series may have been deleted while the work ran, which leaves its guarded pointer
        // null, and a curve at another revision shows something these lines were not made from.
        Curve* curve = asked[i].series ? Curve::of(*asked[i].series) : nullptr;
        if (!curve || curve->shownRevision() != asked[i].revision)
            continue;
        // Only a curve now showing the time domain takes the points. When the lines are wanted
        // just for the faults, the curve's own view stays as it is.
        if (shown && curve->quantity() == Quantity::TimeDomain)
            curve->showAs(Quantity::TimeDomain, std::move(lines[i].points));
        // The record goes without the points: markers read `values`, and faults and note read the
        // figures.
        lines[i].points = {};
        Record& record = recordFor(asked[i].series);
        // Read again after showAs() rather than copied from `asked`, so that the record still
        // matches if putting the line on moved the revision on.
        record.revision = curve->shownRevision();
        record.generation = m_generation;
        record.reference = asked[i].reference;
        record.line = std::move(lines[i]);
    }
    refreshChart();
    emit linesChanged();
    // Curves passed over above have no current record, so the next update() asks for them again.
    // Once every record is current it asks for nothing, and the round ends.
    scheduleUpdate();
}

void TimeDomainView::settle()
{
    // Each round may find curves that changed while the last one worked.
    for (int round = 0; round < 3 && isWorking(); ++round) {
        // Runs the waiting update directly instead of leaving it to the event loop, which does not
        // turn while this method runs.
        if (m_update.isActive()) {
            m_update.stop();
            update();
        }
        m_work->finish();
    }
}

void TimeDomainView::refreshChart()
{
    ChartNote& note = ChartNote::of(m_chart);
    // Another view shows: this one takes back its part of the note and the plot messages, and
    // leaves the limits alone.
    if (m_views.view() != View::TimeDomain) {
        note.set(ChartNote::Part::TimeDomain, QString());
        if (!m_chart.plotMessages().empty())
            m_chart.setPlotMessages({});
        return;
    }
    const TimeDomainAcross across = m_choice.axes.across;
    std::vector<chart::PlotMessage> messages;
    std::vector<const TimeDomainLine*> lines;
    std::optional<chart::Interval> limit;
    double highestReference = 0.0;
    for (const Curve* curve : curvesOnChartToChange(m_chart)) {
        const Record* record = currentRecord(*curve);
        if (!record)
            continue;
        const TimeDomainLine& line = record->line;
        // The pointer leads into m_records, which must not change before the note is made below.
        lines.push_back(&line);
        highestReference = std::max(highestReference, record->reference);
        // A hidden curve does not explain itself in the plot, yet its figures still count towards
        // the note and the limits.
        if (!line.problem.isEmpty() && curve->isVisible())
            messages.push_back({curve->legendName() + QStringLiteral(": ") + line.problem, curve->color()});
        if (line.peaks.empty())
            continue;
        // The faults are ordered by distance, so the last is the farthest.
        const double farthest = line.acrossAt(line.peaks.back().time, across);
        // With the farthest fault at 20 m and a resolution of 0.5 m this is max(30, 25) = 30 m,
        // and the view starts at -3 m. At a resolution of 2 m the second term wins with 40 m.
        const double hi = std::max(farthest * pastTheFarthest, farthest + resolutionsPastTheFarthest * line.resolution);
        // The limits grow to take in every curve's faults; without any fault `limit` stays empty
        // and is passed on so.
        limit = limit ? chart::Interval{std::min(limit->lo, -hi * shareBeforeZero), std::max(limit->hi, hi)}
                      : chart::Interval{-hi * shareBeforeZero, hi};
    }
    // Goes in front of the curves' own messages, in the chart's text colour because it belongs to
    // no single curve.
    if (m_sayWorking)
        messages.insert(messages.begin(), {QStringLiteral("Working out the time domain\u2026"),
                                           m_chart.palette().color(QPalette::WindowText)});
    if (messages != m_chart.plotMessages())
        m_chart.setPlotMessages(std::move(messages));
    note.set(ChartNote::Part::TimeDomain, timeDomainNote(lines, across, m_choice.window, m_decimalSeparator));
    if (lines.empty())
        return; // the old limits until the new lines come
    m_chart.setBottomLimit(limit);
    // The highest reference among the curves sets the ceiling: 50 ohms gives 0 to 200. For the
    // other quantities, or without a positive reference, no limit is set.
    m_chart.setLeftLimit(m_choice.axes.quantity == TimeDomainQuantity::Impedance && highestReference > 0.0
                             ? std::optional<chart::Interval>({0.0, impedanceCeiling * highestReference})
                             : std::nullopt);
}

} // namespace app
