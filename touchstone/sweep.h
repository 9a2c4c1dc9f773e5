#pragma once

#include "reflection_point.h"

#include <vector>

namespace touchstone {

// What a file tells about its points besides the points: known once its
// header is read, and complete after the last record.
struct SweepFacts {
    double referenceResistance = 50.0; // ohms, the points' reflection is against it
    int ports = 1;
    int port = 1;               // whose reflection the points hold: 1 for S11, 2 for S22
    bool s22Measured = false;   // two-port files: S22 holds more than a placeholder
    // False for a file of SWR alone: each point's gamma is then |gamma| as a
    // real number, and nothing that needs the phase (R, X, |Z|, the phase,
    // the Smith chart, a feedline, another reference) can be worked out.
    bool phaseKnown = true;
};

// The sweep of one file: every point as read, in file order, before any rule
// about which points can be shown.
struct Sweep {
    std::vector<ReflectionPoint> points;
    SweepFacts facts;
};

} // namespace touchstone
