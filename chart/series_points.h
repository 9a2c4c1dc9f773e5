#pragma once

#include "data_extent.h"
#include "line_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace chart {

// A series' points with what the series works out of them when it takes
// them, worked out beforehand on any thread: a series then takes even
// millions of points at once, without a pass over them.
struct SeriesPoints {
    LineValues xs;
    LineValues ys; // as many as xs; a gap in the line is a y that is not finite
    // Points the line does not join to the point before them (a phase that
    // wraps round), ascending: both points are drawn, the segment is not.
    std::vector<std::size_t> breaks;
    DataExtent xExtent;
    DataExtent yExtent;
    std::size_t drawableCount = 0;
    bool ascendingAndFinite = true;
};

// What a series works out of its points, gathered a point at a time in
// their order: so that whoever works the points out anyway can gather it in
// the same pass.
class PointsSummary {
public:
    void add(double x, double y)
    {
        // A point that can be drawn nowhere must not stretch the view.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            m_ascending = false;
            m_last = x;
            return;
        }
        m_ascending = m_ascending && !(x < m_last);
        m_last = x;
        if (m_drawable == 0) {
            m_xLow = m_xHigh = x;
            m_yLow = m_yHigh = y;
        }
        m_xLow = std::min(m_xLow, x);
        m_xHigh = std::max(m_xHigh, x);
        m_yLow = std::min(m_yLow, y);
        m_yHigh = std::max(m_yHigh, y);
        ++m_drawable;
    }

private:
    friend SeriesPoints summarisedPoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks,
                                         const PointsSummary& summary);

    double m_last = -INFINITY;
    double m_xLow = 0.0;
    double m_xHigh = 0.0;
    double m_yLow = 0.0;
    double m_yHigh = 0.0;
    std::size_t m_drawable = 0;
    bool m_ascending = true;
};

// Takes the points in; allocates nothing.
SeriesPoints summarisePoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks = {});
// The same with their summary gathered beforehand, without a pass over them.
SeriesPoints summarisedPoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks,
                              const PointsSummary& summary);

} // namespace chart
