#pragma once

namespace chart {

// A range the program sets on an axis; a used end only widens the full view.
struct AxisRange {
    double Min = 0.0;
    double Max = 0.0;
    bool UseMin = false;
    bool UseMax = false;
};

// A shown interval of data values, lo <= hi.
struct Interval {
    double lo = -1.0;
    double hi = 1.0;
};

} // namespace chart
