#pragma once

#include "axis_range.h"

#include <optional>

namespace chart {

// Running minimum and maximum of the values seen, not-a-number values ignored.
class DataExtent {
public:
    void add(double value);
    void add(const DataExtent& other);
    bool isEmpty() const { return m_empty; }
    double min() const { return m_min; }
    double max() const { return m_max; }

private:
    bool m_empty = true;
    double m_min = 0.0;
    double m_max = 0.0;
};

// The interval the full view shows in one direction: the data's extent
// widened by the used ends of the axis range, then made non-empty, ordered and
// finite (equal ends +-1, an infinite end 2 units from the finite one,
// nothing at all -1 ... 1); for a range centred on zero, then as far below
// zero as the farther end lies from it.
Interval fullViewInterval(const DataExtent& data, const AxisRange& range);

// The same kept inside `limit` where the data reach past it, so that values
// running off towards a pole leave the rest of a line readable; data wholly
// outside the limit show as they are.
Interval fullViewInterval(const DataExtent& data, const AxisRange& range, const std::optional<Interval>& limit);

// The same on a log axis, by the same rules applied to log10 of the values
// (equal ends a decade each side, nothing at all 0.1 ... 10): only the
// extent of the data above 0 and the used ends above 0 count.
Interval fullViewLogInterval(const DataExtent& positiveData, const AxisRange& range);

} // namespace chart
