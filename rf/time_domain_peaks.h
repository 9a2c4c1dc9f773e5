#pragma once

#include "rf/time_domain.h"

#include <cstddef>
#include <vector>

namespace rf {

// A reflection along the line: a local peak of |impulse| at or after time
// zero.
struct TimeDomainPeak {
    std::size_t sample;
    double time;  // s; its distance is oneWayDistance(time, VF)
    double value; // the impulse there: signed in low-pass, its size in band-pass
};

inline constexpr double defaultPeakThreshold = 0.05;

// Every local peak with |impulse| at or above `threshold`, by time (and so
// by distance). A peak is a sample above the one before it and not below
// the one after it; the last sample has no after and is none.
std::vector<TimeDomainPeak> timeDomainPeaks(const TimeDomain& result, double threshold = defaultPeakThreshold);

// The `count` largest local peaks by |impulse| (fewer when there are fewer),
// by time; of equal ones the earlier.
std::vector<TimeDomainPeak> largestTimeDomainPeaks(const TimeDomain& result, std::size_t count);

} // namespace rf
