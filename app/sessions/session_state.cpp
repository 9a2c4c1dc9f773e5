/*
 * Copies what the window shows into a Session value and rebuilds a window from one. Curves have no
 * names to refer to each other by; sources and the reference are stored as indexes into
 * `session.curves`, so both directions depend on that order. Capturing is one pass over the
 * legend, then over the other parts. Restoring sets some things at once and hands the rest to
 * `target.load` and `target.afterLoads`, which may run it after `restoreSession` has returned.
 * Those later steps share one vector of curve pointers, filled as curves arrive and read by
 * derived curves and the reference.
 */
#include "app/sessions/session_state.h"

#include "app/axes/axis_choices.h"
#include "app/bands/band_plan_choice.h"
#include "app/curves/curve.h"
#include "app/derived/derived_curve.h"
#include "app/derived/derived_curves.h"
#include "app/legend/legend_entry.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_set.h"
#include "app/reference/difference_view.h"
#include "app/reference/reference_choice.h"
#include "app/tables/band_table_control.h"
#include "app/timedomain/time_domain_view.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

namespace app {

namespace {

// Works on the legend's last entry, so it must run right after a curve has been added and before
// another one is.
void applyCurve(const SessionCurve& saved, LegendPanel& legend)
{
    LegendEntry* entry = legend.entry(legend.count() - 1);
    Curve* curve = entry->curve();
    if (!curve)
        return;
    if (saved.feedline)
        curve->setFeedline(saved.feedline);
    entry->setName(curve->legendName());
    legend.setLabel(entry, saved.label);
    // A session without a valid colour leaves the entry the one it already has.
    if (saved.color.isValid())
        legend.setColor(entry, saved.color);
    entry->setCurveShown(!saved.hidden);
}

// The reference as a message names it: its label, or its file's name.
QString referenceName(const SessionCurve& saved)
{
    return saved.label.isEmpty() ? QFileInfo(saved.file).fileName() : saved.label;
}

} // namespace

Session captureSession(const SessionSources& sources)
{
    Session session;
    // Index of each kept curve in `session.curves`, not its legend row: if row 1 has no curve, the
    // curve in row 2 gets place 1.
    std::map<const Curve*, int> places;
    for (int i = 0; i < sources.legend.count(); ++i) {
        const LegendEntry* entry = sources.legend.entry(i);
        const Curve* curve = entry->curve();
        if (!curve)
            continue;
        // Filled by position, so the values must follow the order of SessionCurve's fields.
        // Visibility is inverted here and inverted back in `applyCurve`.
        SessionCurve saved{curve->filePath(), curve->label(), curve->color(), !entry->isCurveShown(),
                           curve->port(), curve->feedline(), curve->tableLayout()};
        if (const DerivedCurve* link = DerivedCurve::of(*curve)) {
            const std::optional<std::vector<const Curve*>> from = link->sources();
            if (!from)
                continue;
            saved.recipe = link->recipe();
            for (const Curve* source : *from) {
                const auto place = places.find(source);
                if (place != places.end())
                    saved.madeFrom.push_back(place->second);
            }
            // Its sources are always before it; one that is not cannot be saved.
            if (saved.madeFrom.size() != from->size())
                continue;
        }
        // The size before `push_back` is the index this curve is about to get. A reference that
        // was skipped above never gets here, so the session then has neither reference nor
        // difference.
        if (curve == sources.reference.curve())
            session.reference = int(session.curves.size());
        // Recorded only for curves that are kept, so a curve made from a skipped one finds no
        // place for it and is skipped as well.
        places[curve] = int(session.curves.size());
        session.curves.push_back(std::move(saved));
    }
    if (session.reference)
        session.difference = sources.views.measure();
    session.view = sources.views.state();
    if (sources.axes)
        session.axes = sources.axes->state();
    // Only the shown view's value range is the session's.
    if (session.axes.yView != session.view.view)
        session.axes.y.reset();
    session.bandPreset = sources.bands.preset();
    // Own bands are stored only without a preset, so a session never carries both.
    if (!session.bandPreset)
        session.ownBands = sources.bands.bands();
    for (const Marker& marker : sources.markers.markers())
        session.markers.push_back(marker.frequency);
    session.threshold = sources.bandTable.threshold();
    session.systemImpedance = sources.feedlines.systemImpedance();
    session.axisTitles = sources.views.axisTitles().isOn();
    session.legendWidth = sources.legend.width().width();
    session.timeDomain = sources.timeDomain.choice();
    for (const Marker& marker : sources.timeDomainMarkers.markers())
        session.timeDomainMarkers.push_back(marker.frequency);
    return session;
}

// The queued steps copy `session` data and `target`, so the caller's two arguments may go away
// early. The copy of `target` still refers to the same legend, views and other objects, which must
// outlive the steps.
void restoreSession(const Session& session, const SessionTarget& target)
{
    target.clear();
    target.feedlines.setSystemImpedance(session.systemImpedance);
    if (session.timeDomain)
        target.timeDomain.setChoice(*session.timeDomain);
    if (session.bandPreset)
        target.bands.choosePreset(*session.bandPreset);
    else if (session.ownBands)
        target.bands.acceptEdited(*session.ownBands);
    target.reference.clear();
    // The curves as they come, by their places in the session, for those
    // made from them and the reference.
    auto restored = std::make_shared<std::vector<QPointer<Curve>>>(session.curves.size());
    for (std::size_t place = 0; place < session.curves.size(); ++place) {
        const SessionCurve& saved = session.curves[place];
        if (!saved.recipe) {
            // When the file fails, the callback does not run and the slot in `restored` stays
            // null, which the later steps take as "not read".
            target.load(saved.file, saved.port, saved.table, [saved, target, restored, place] {
                applyCurve(saved, target.legend);
                (*restored)[place] = target.legend.entry(target.legend.count() - 1)->curve();
            });
            continue;
        }
        // Waits until the slots of its sources are filled. A source that is itself derived is
        // filled by an earlier step of this kind, so steps must run in the order they were queued.
        target.afterLoads([saved, target, restored, place] {
            std::vector<Curve*> sources;
            // Places count from 0 but the message counts from 1: if the curve at place 3 needs
            // place 2 and that slot is null, it reads "Curve 4 ... curve 3". Throwing before `add`
            // leaves this slot null too, so curves made from this one are reported in turn.
            for (const int from : saved.madeFrom) {
                Curve* source = (*restored)[std::size_t(from)];
                if (!source)
                    throw DerivedError(QStringLiteral("Curve %1 of the session, a %2, is left out: curve %3, which it "
                                                      "is made from, could not be read.")
                                           .arg(place + 1)
                                           .arg(saved.recipe->kindName())
                                           .arg(from + 1)
                                           .toStdString());
                sources.push_back(source);
            }
            (*restored)[place] = &target.derived.add(saved.recipe, sources);
            applyCurve(saved, target.legend);
        });
    }
    if (session.axisTitles)
        target.views.axisTitles().setOn(*session.axisTitles);
    if (session.legendWidth)
        target.legend.width().setWidth(*session.legendWidth);
    // Queued last, so every slot that will be filled has been. The reference was cleared at the
    // start, so a null slot here leaves it unset, and that is how the check below recognises a
    // reference that could not be read.
    target.afterLoads([session, target, restored] {
        if (session.reference) {
            if (Curve* reference = (*restored)[std::size_t(*session.reference)])
                target.reference.choose(*reference);
        }
        // The view's zoom is of what the difference shows.
        if (session.reference && !target.reference.curve())
            target.difference.referenceNotRead(referenceName(session.curves[std::size_t(*session.reference)]),
                                               session.difference);
        else
            target.difference.show(session.difference);
        // The zoom as it was saved, on the axes it was saved on.
        if (target.axes)
            target.axes->setState(session.axes);
        target.views.setState(session.view);
        for (double frequency : session.markers)
            target.markers.add(frequency);
        for (double place : session.timeDomainMarkers)
            target.timeDomainMarkers.add(place);
        if (session.threshold)
            target.bandTable.setThreshold(*session.threshold);
    });
}

} // namespace app
