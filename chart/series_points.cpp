#include "series_points.h"

#include <algorithm>
#include <cmath>

namespace chart {

SeriesPoints summarisePoints(std::vector<double> xs, std::vector<double> ys)
{
    SeriesPoints points;
    points.xs.swap(xs);
    points.ys.swap(ys);
    // One pass in registers: a view switch or a load hands over millions of
    // points.
    const std::size_t count = points.xs.size();
    const double* xsIn = points.xs.data();
    const double* ysIn = points.ys.data();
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
