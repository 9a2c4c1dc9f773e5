/*
 * Walks the lines for S11, puts each point through the VSWR rule and hands on those it keeps,
 * while a tally counts them all.
 */
#include "s1p_reader.h"

#include "sweep_line_reader.h"
#include "touchstone_error.h"
#include "vswr_rule.h"

namespace touchstone {

void ReadS1PPoints(const TextLines& lines, const NumberFormat& format, const PointConsumer& consumer,
                   ReadTally* tally)
{
    // Stands in when no tally is asked for, so the counting below needs no null test.
    ReadTally unasked;
    ReadTally& counts = tally ? *tally : unasked;
    counts = ReadTally{};
    SweepFacts facts;
    try {
        detail::walkSweep(
            lines, format, 1,
            [&consumer, &counts](const ReflectionPoint& point) {
                const RuledVswr ruled = ruleOnVswr(point.gamma);
                // Counted before the consumer runs, so points left out are in the tally too.
                countRuling(counts, ruled.ruling);
                if (ruled.ruling == VswrRuling::Kept)
                    consumer(VswrPoint{point.frequency, ruled.vswr});
            },
            facts);
    } catch (const Error& error) {
        // The counts made so far stay in the caller's tally when the error goes on.
        counts.stoppedAtLine = error.line();
        throw;
    }
}

} // namespace touchstone
