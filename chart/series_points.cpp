#include "series_points.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chart {

SeriesPoints summarisePoints(LineValues xs, LineValues ys, std::vector<std::size_t> breaks)
{
    SeriesPoints points;
    points.xs = std::move(xs);
    points.ys = std::move(ys);
    points.breaks = std::move(breaks);
    // One pass in registers: a view switch or a load hands over millions of
    // points.
    const std::size_t count = points.xs.size();
    const StridedValues xsIn = points.xs.values();
    const StridedValues ysIn = points.ys.values();
    double xLow = 0.0;
    double xHigh = 0.0;
    double yLow = 0.0;
    double yHigh = 0.0;
    std::size_t drawable = 0;
    bool ascending = true;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = xsIn[i];
        const double y = ysIn[i];
        // A point that can be drawn nowhere must not stretch the view.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            ascending = false;
            continue;
        }
        ascending = ascending && (i == 0 || !(x < xsIn[i - 1]));
        if (drawable == 0) {
            xLow = xHigh = x;
            yLow = yHigh = y;
        }
        xLow = std::min(xLow, x);
        xHigh = std::max(xHigh, x);
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
        ++drawable;
    }
    if (drawable > 0) {
        points.xExtent.add(xLow);
        points.xExtent.add(xHigh);
        points.yExtent.add(yLow);
        points.yExtent.add(yHigh);
    }
    points.drawableCount = drawable;
    points.ascendingAndFinite = ascending;
    return points;
}

} // namespace chart
