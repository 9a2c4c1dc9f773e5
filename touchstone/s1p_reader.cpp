#include "s1p_reader.h"

#include "sweep_reader.h"
#include "touchstone_error.h"
#include "vswr_rule.h"

namespace touchstone {

void ReadS1PPoints(const TextLines& lines, const NumberFormat& format, const PointConsumer& consumer,
                   ReadTally* tally)
{
    ReadTally unasked;
    ReadTally& counts = tally ? *tally : unasked;
    counts = ReadTally{};
    SweepFacts facts;
    try {
        readReflections(
            lines, format, 1,
            [&consumer, &counts](const ReflectionPoint& point) {
                ++counts.dataLines;
                const RuledVswr ruled = ruleOnVswr(point.gamma);
                switch (ruled.ruling) {
                case VswrRuling::Kept:
                    consumer(VswrPoint{point.frequency, ruled.vswr});
                    break;
                case VswrRuling::FullReflection:
                    ++counts.fullReflection;
                    break;
                case VswrRuling::AboveLargestVswr:
                    ++counts.aboveLargestVswr;
                    break;
                }
            },
            facts);
    } catch (const Error& error) {
        counts.stoppedAtLine = error.line();
        throw;
    }
}

} // namespace touchstone
