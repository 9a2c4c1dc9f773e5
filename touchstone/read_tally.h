#pragma once

#include "vswr_rule.h"

#include <cstddef>

namespace touchstone {

// What a reading found besides its points: the points the file held and
// those of them that the VSWR rule left out, by reason, and where it
// stopped at a line it could not read.
struct ReadTally {
    std::size_t dataLines = 0;        // a one-port line of three numbers, a record
    std::size_t aboveLargestVswr = 0; // VSWR above 20
    std::size_t fullReflection = 0;   // |S11| >= 1, or no number at all
    std::size_t stoppedAtLine = 0;    // none when read to the end
};

// Counts a point the VSWR rule ruled on.
inline void countRuling(ReadTally& tally, VswrRuling ruling)
{
    ++tally.dataLines;
    if (ruling == VswrRuling::FullReflection)
        ++tally.fullReflection;
    else if (ruling == VswrRuling::AboveLargestVswr)
        ++tally.aboveLargestVswr;
}

} // namespace touchstone
