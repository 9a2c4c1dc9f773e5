#pragma once

namespace chart {

// A range the program sets on an axis; a used end only widens the full view.
struct AxisRange {
    double Min = 0.0;
    double Max = 0.0;
    bool UseMin = false;
    bool UseMax = false;
    // The full view reaches as far below zero as above it: a difference,
    // where the sign is what matters.
    bool CentredOnZero = false;
};

// How values lie along an axis: evenly, or by their logarithm, so that
// equal ratios lie equally far apart; on a log axis only values above 0 have
// a place.
enum class AxisScale { Linear, Log };

// A shown interval of data values, lo <= hi.
struct Interval {
    double lo = -1.0;
    double hi = 1.0;
};

} // namespace chart
