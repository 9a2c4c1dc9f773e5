/*
 * Computes the curve a sweep gives behind a matching network, and the span around a frequency in
 * which a curve's VSWR stays within a limit. The first takes each point from reflection to
 * impedance, through the network and back against the same resistance. The second puts the usable
 * points in frequency order and walks outwards from the frequency asked for. They share no state;
 * the output of the first has the form the second takes.
 */
#include "rf/matched_sweep.h"

#include "rf/frequency_order.h"
#include "rf/impedance.h"
#include "rf/vswr_polyline.h"
#include "touchstone/vswr_rule.h"

#include <cmath>

namespace rf {

using touchstone::ReflectionPoint;
using touchstone::VswrPoint;

touchstone::SweepPoints matchedSweep(const touchstone::SweepPoints& points, double reference,
                                          const LNetwork& network, const PartQuality& quality)
{
    touchstone::SweepPoints matched;
    matched.reserve(points.size());
    for (const ReflectionPoint& point : points) {
        const std::optional<std::complex<double>> load = impedanceFromReflection(point.gamma, reference);
        if (!load)
            continue;
        const std::optional<std::complex<double>> seen = throughNetwork(network, *load, point.frequency, quality);
        if (!seen)
            continue;
        if (const std::optional<std::complex<double>> gamma = reflectionFromImpedance(*seen, reference))
            matched.push_back({point.frequency, *gamma});
    }
    return matched;
}

std::optional<Window2> bandwidthAround(const touchstone::SweepPoints& points, double frequency, double limit)
{
    std::vector<VswrPoint> curve;
    curve.reserve(points.size());
    for (const ReflectionPoint& point : points) {
        if (const std::optional<double> vswr = touchstone::vswrByRule(point.gamma))
            curve.push_back({point.frequency, *vswr});
    }
    // The order is built on the elements of `curve`, which must not grow or move from here on.
    const FrequencyOrder<const VswrPoint*> sorted(curve.data(), curve.size());
    const std::size_t atOrAbove = sorted.firstAtOrAbove(frequency);
    if (std::isnan(frequency) || atOrAbove == sorted.size())
        return std::nullopt;
    VswrPoint here = sorted[atOrAbove];
    if (here.frequency != frequency) {
        if (atOrAbove == 0)
            return std::nullopt;
        here = {frequency, vswrBetween(sorted[atOrAbove - 1], sorted[atOrAbove], frequency)};
    }
    // Written as a negation so that a VSWR that is not a number is refused too.
    if (!(here.vswr <= limit))
        return std::nullopt;

    // From `here` point by point while the curve stays under the limit; the
    // edge is where the line to the first point over it crosses.
    const auto edge = [&](std::size_t rank, bool upwards, double& where, bool& open) {
        // Going up, `rank` is the next point to look at; going down, it is one past it, so the
        // unsigned rank can stop at 0. A point exactly at the limit is still inside. With a limit
        // of 2, a step from 1.5 at 14.0 MHz to 2.5 at 14.2 MHz puts the edge at 14.1.
        VswrPoint inside = here;
        while (upwards ? rank < sorted.size() : rank > 0) {
            const VswrPoint next = sorted[upwards ? rank : rank - 1];
            if (next.vswr > limit) {
                where = crossingFrequency(inside, next, limit);
                open = false;
                return;
            }
            inside = next;
            rank = upwards ? rank + 1 : rank - 1;
        }
        where = inside.frequency;
        open = true;
    };
    Window2 window{};
    // Both starts pass over points at `frequency` itself: the first one down lies strictly below
    // it, the first one up strictly above.
    edge(atOrAbove, false, window.lowEdge, window.lowEdgeOpen);
    edge(sorted.firstAbove(frequency), true, window.highEdge, window.highEdgeOpen);
    return window;
}

} // namespace rf
