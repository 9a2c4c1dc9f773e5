/*
 * Sums up a series' points once, so that taking them in later needs no further pass.
 * summarisePoints feeds each pair to a PointsSummary and hands over to summarisedPoints, which
 * moves the arrays into the result and copies the summary's findings beside them.
 */
#include "series_points.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chart {

SeriesPoints summarisePoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks)
{
    // One pass in registers: a view switch or a load hands over millions of
    // points.
    PointsSummary summary;
    const std::size_t count = xs.size();
    const StridedValues xsIn = xs.values();
    const StridedValues ysIn = ys.values();
    for (std::size_t i = 0; i < count; ++i)
        summary.add(xsIn[i], ysIn[i]);
    return summarisedPoints(std::move(xs), std::move(ys), std::move(breaks), summary);
}

SeriesPoints summarisedPoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks,
                              const PointsSummary& summary)
{
    SeriesPoints points;
    points.xs = std::move(xs);
    points.ys = std::move(ys);
    points.breaks = std::move(breaks);
    // Without a drawable point the lows and highs are still their initial zeros, so the extents
    // are left as constructed rather than stretched to a 0 that no point has.
    if (summary.m_drawable > 0) {
        points.xExtent.add(summary.m_xLow);
        points.xExtent.add(summary.m_xHigh);
        points.yExtent.add(summary.m_yLow);
        points.yExtent.add(summary.m_yHigh);
    }
    points.drawableCount = summary.m_drawable;
    points.ascendingAndFinite = summary.m_ascending;
    return points;
}

} // namespace chart
