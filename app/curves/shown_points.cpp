#include "app/curves/shown_points.h"

#include "touchstone/vswr_rule.h"

namespace app {

ShownPoints shownPoints(const touchstone::Sweep& sweep)
{
    ShownPoints shown;
    for (const touchstone::ReflectionPoint& point : sweep.points)
        touchstone::countRuling(shown.tally, touchstone::ruleOnVswr(point.gamma).ruling);
    const std::size_t kept = shown.tally.dataLines - shown.tally.aboveLargestVswr - shown.tally.fullReflection;
    shown.xs.reserve(kept);
    shown.ys.reserve(kept);
    for (const touchstone::ReflectionPoint& point : sweep.points) {
        if (const std::optional<double> vswr = touchstone::vswrByRule(point.gamma)) {
            shown.xs.push_back(point.frequency);
            shown.ys.push_back(*vswr);
        }
    }
    return shown;
}

} // namespace app
