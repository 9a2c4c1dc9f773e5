#pragma once

#include "app/sessions/session.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

class AxisChoices;
class BandPlanChoice;
class BandTableControl;
class DerivedCurves;
class DifferenceView;
class FeedlineCommands;
class LegendPanel;
class MarkerSet;
class ReferenceChoice;
class TimeDomainView;
class ViewSwitch;

// Where the window keeps what a session holds.
struct SessionSources {
    const LegendPanel& legend;
    const ViewSwitch& views;
    const BandPlanChoice& bands;
    const MarkerSet& markers;
    const BandTableControl& bandTable;
    const FeedlineCommands& feedlines;
    const TimeDomainView& timeDomain;
    const MarkerSet& timeDomainMarkers;
    const ReferenceChoice& reference;
    // None keeps no axes.
    const AxisChoices* axes = nullptr;
};

// The session of what the window shows now: every curve in load order with
// its label, colour, visibility, port and feedline, the view with its zoom,
// the band plan, the markers, the band table's threshold, the system
// impedance, the time-domain view's choice and markers, the axes set, and
// the reference with what is shown against it.
Session captureSession(const SessionSources& sources);

// Where a session is restored to and how.
struct SessionTarget {
    LegendPanel& legend;
    ViewSwitch& views;
    BandPlanChoice& bands;
    MarkerSet& markers;
    BandTableControl& bandTable;
    FeedlineCommands& feedlines;
    TimeDomainView& timeDomain;
    MarkerSet& timeDomainMarkers;
    // Removes every curve, as "Clear plot" does.
    std::function<void()> clear;
    // Loads one file's reflection of `port` (a table by the columns `table`
    // names) as a new curve at the legend's end, then runs `loaded`; a file that fails does not run it, and its
    // error is reported (the window, which goes on with the next curve) or
    // thrown (an export, whose run it ends). The window loads later, in the
    // order asked for.
    std::function<void(const QString& file, int port, const std::optional<formats::TableLayout>& table,
                       std::function<void()> loaded)>
        load;
    // Runs `step` once the loads asked for before it are done.
    std::function<void(std::function<void()> step)> afterLoads;
    // Where curves made from others are added.
    DerivedCurves& derived;
    ReferenceChoice& reference;
    DifferenceView& difference;
    // None leaves the axes alone.
    AxisChoices* axes = nullptr;
};

// Clears the target, sets the system impedance and the band plan, loads the
// session's curves in order, each given its saved port, feedline, label,
// colour and visibility, then chooses the reference, shows the saved
// difference, view, axes and zoom, places the markers and sets the
// threshold; the time-domain choice is set before the curves load, its
// markers after. A curve whose file fails is left out, as when it is loaded
// alone, and so is a curve made from it, with an error saying so; a
// reference that fails leaves no reference, and a difference says so and
// shows the values.
void restoreSession(const Session& session, const SessionTarget& target);

} // namespace app
