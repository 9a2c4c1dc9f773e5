/*
 * Filters a sweep through touchstone::vswrByRule(), so the curve may be shorter than the sweep and
 * an index into one need not fit the other.
 */
#include "rf/vswr_curve.h"

#include "touchstone/vswr_rule.h"

namespace rf {

std::vector<touchstone::VswrPoint> vswrCurve(const touchstone::Sweep& sweep)
{
    std::vector<touchstone::VswrPoint> points;
    points.reserve(sweep.points.size());
    for (const touchstone::ReflectionPoint& point : sweep.points) {
        if (const std::optional<double> vswr = touchstone::vswrByRule(point.gamma))
            points.push_back({point.frequency, *vswr});
    }
    return points;
}

} // namespace rf
