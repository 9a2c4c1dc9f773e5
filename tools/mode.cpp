/*
 * Passes on only the points for which touchstone::vswrByRule() gives a value and drops the rest
 * silently.
 */
#include "tools/mode.h"

#include "touchstone/vswr_rule.h"

void VswrMode::add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts&, const LoadReflection&)
{
    if (const std::optional<double> vswr = touchstone::vswrByRule(point.gamma))
        addVswr({point.frequency, *vswr});
}
