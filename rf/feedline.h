#pragma once

#include "rf/line_loss.h"

namespace rf {

inline constexpr double metresPerFoot = 0.3048;

enum class LineDirection {
    // The sweep was measured at the line's near end (in the shack): show what
    // its far end (the antenna) sees.
    Remove,
    // The sweep was measured at the load (the feed point): show what the
    // line's near end (the rig) would see through it.
    Add,
};

// A feedline as the user describes it; checkFeedline tells whether the
// arithmetic can take it.
struct Feedline {
    double characteristicImpedance = 50.0; // ohm, real
    double velocityFactor = 1.0;
    double length = 0.0; // metres
    LossPoint loss1{10.0, 0.0};
    LossPoint loss2{100.0, 0.0};
    LineDirection direction = LineDirection::Remove;
};

} // namespace rf
