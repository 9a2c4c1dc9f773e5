#pragma once

#include "app/sessions/session.h"
#include "touchstone/number_format.h"

#include <QString>

#include <functional>

namespace app {

class LegendPanel;
class ViewSwitch;

// The session of what the window shows now: every curve in load order with
// its label, colour, visibility and port, and the view with its zoom.
Session captureSession(const LegendPanel& legend, const ViewSwitch& views);

// Where a session is restored to and how.
struct SessionTarget {
    LegendPanel& legend;
    ViewSwitch& views;
    touchstone::NumberFormat format;
    // Removes every curve, as "Clear plot" does.
    std::function<void()> clear;
    // Loads one file as a new curve at the legend's end; throws its error.
    std::function<void(const QString&)> load;
    // Runs one curve's step: the window reports an error and goes on with
    // the next curve, an export lets it end the run.
    std::function<void(const std::function<void()>&)> runStep;
};

// Clears the target, loads the session's curves in order, each given its
// saved label, colour, port and visibility, then shows the saved view and
// zoom. A curve whose file fails is left out, as when it is loaded alone.
void restoreSession(const Session& session, const SessionTarget& target);

} // namespace app
