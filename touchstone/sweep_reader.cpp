/*
 * Both entry points run the same walk over the lines: one hands each point to the caller's
 * consumer, the other collects them in a sweep.
 */
#include "sweep_reader.h"

#include "point_estimate.h"
#include "sweep_line_reader.h"

#include <new>

namespace touchstone {

void readReflections(const TextLines& lines, const NumberFormat& format, int port,
                     const ReflectionConsumer& consumer, SweepFacts& facts)
{
    detail::walkSweep(lines, format, port, consumer, facts);
}

void readSweep(const TextLines& lines, const NumberFormat& format, int port, Sweep& sweep)
{
    sweep.points.clear();
    try {
        sweep.points.reserve(estimatePointCount(lines));
    } catch (const std::bad_alloc&) {
        // Only a hint: the points are stored as they come.
    }
    // Appending during the walk is what leaves the points read before an error in `sweep`.
    detail::walkSweep(
        lines, format, port, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts);
}

} // namespace touchstone
