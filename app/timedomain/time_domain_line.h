#pragma once

#include "app/curves/shown_points.h"
#include "app/timedomain/time_domain_choice.h"
#include "app/views/time_domain_axes.h"
#include "chart/line_values.h"
#include "rf/time_domain_peaks.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

// One curve as the view takes it: its reflection as it shows it (through
// its feedline, against the system impedance), shared with the curve, which
// puts a new sweep in its place rather than change this one.
struct TimeDomainInput {
    SharedSweep sweep; // never null
    double velocityFactor = rf::defaultVelocityFactor;
};

// What the view works out of one curve: its line, or why it has none, and
// what the markers, the faults table and the note read.
struct TimeDomainLine {
    // The line across (distance or time) and up (the quantity), ready for
    // the chart; empty where there is none.
    SummarisedPoints points;
    // Why there is no line, for the user: the transform's refusal, or a
    // band-pass transform asked for its step. Empty when there is one.
    QString problem;
    // Whether the transform ran: the rest below is known.
    bool transformed = false;
    bool lowPass = true;
    double velocityFactor = rf::defaultVelocityFactor;
    double startTime = 0.0; // s, of the first sample
    double timeStep = 0.0;  // s between samples
    // The quantity at each sample, as the line shows it (not a number where
    // it has no value), shared with the line; empty without one.
    chart::LineValues values;
    // The faults, by distance.
    std::vector<rf::TimeDomainPeak> peaks;
    // The smallest distance between two reflections told apart and the
    // farthest seen, across (in the axis's unit).
    double resolution = 0.0;
    double range = 0.0;

    // Where a time lies across, and the line's value at a place across
    // (read between samples); none off the line or without a value there.
    double acrossAt(double seconds, TimeDomainAcross across) const;
    std::optional<double> valueAt(double acrossPlace, TimeDomainAcross across) const;
};

// Works `input` out as `choice` asks: the transform of its points, the
// quantity over time placed across, and its faults. Touches nothing shared,
// so curves can be worked out side by side. A sweep the transform refuses
// gives a line with its problem; lack of memory throws std::bad_alloc.
TimeDomainLine timeDomainLine(const TimeDomainInput& input, const TimeDomainChoice& choice);

} // namespace app
