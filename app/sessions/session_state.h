#pragma once

#include "app/sessions/session.h"
#include "touchstone/number_format.h"

#include <QString>

#include <functional>

namespace app {

class BandPlanChoice;
class BandTableControl;
class FeedlineCommands;
class LegendPanel;
class MarkerSet;
class ViewSwitch;

// Where the window keeps what a session holds.
struct SessionSources {
    const LegendPanel& legend;
    const ViewSwitch& views;
    const BandPlanChoice& bands;
    const MarkerSet& markers;
    const BandTableControl& bandTable;
    const FeedlineCommands& feedlines;
};

// The session of what the window shows now: every curve in load order with
// its label, colour, visibility, port and feedline, the view with its zoom,
// the band plan, the markers, the band table's threshold and the system
// impedance.
Session captureSession(const SessionSources& sources);

// Where a session is restored to and how.
struct SessionTarget {
    LegendPanel& legend;
    ViewSwitch& views;
    BandPlanChoice& bands;
    MarkerSet& markers;
    BandTableControl& bandTable;
    FeedlineCommands& feedlines;
    touchstone::NumberFormat format;
    // Removes every curve, as "Clear plot" does.
    std::function<void()> clear;
    // Loads one file as a new curve at the legend's end; throws its error.
    std::function<void(const QString&)> load;
    // Runs one curve's step: the window reports an error and goes on with
    // the next curve, an export lets it end the run.
    std::function<void(const std::function<void()>&)> runStep;
};

// Clears the target, sets the system impedance and the band plan, loads the
// session's curves in order, each given its saved port, feedline, label,
// colour and visibility, then shows the saved view and zoom, places the
// markers and sets the threshold. A curve whose file fails is left out, as
// when it is loaded alone.
void restoreSession(const Session& session, const SessionTarget& target);

} // namespace app
