/*
 * Finds local maxima in the size of the impulse, either those reaching a threshold or a given
 * number of the largest. The second search filters the first one's result, so both share one
 * definition of a peak.
 */
#include "rf/time_domain_peaks.h"

#include <algorithm>
#include <cmath>

namespace rf {

std::vector<TimeDomainPeak> timeDomainPeaks(const TimeDomain& result, double threshold)
{
    std::vector<TimeDomainPeak> peaks;
    const std::vector<double>& impulse = result.impulse;
    for (std::size_t sample = 1; sample + 1 < impulse.size(); ++sample) {
        const double size = std::abs(impulse[sample]);
        // The negated comparison also skips a NaN sample.
        if (result.time(sample) < 0.0 || !(size >= threshold))
            continue;
        // Of 0.1, 0.4, 0.4, 0.2 only the first 0.4 is a peak.
        if (size > std::abs(impulse[sample - 1]) && size >= std::abs(impulse[sample + 1]))
            peaks.push_back({sample, result.time(sample), impulse[sample]});
    }
    return peaks;
}

std::vector<TimeDomainPeak> largestTimeDomainPeaks(const TimeDomain& result, std::size_t count)
{
    std::vector<TimeDomainPeak> peaks = timeDomainPeaks(result, 0.0);
    if (peaks.size() > count) {
        // Candidates arrive in time order, which the stable sort keeps among equal sizes.
        std::stable_sort(peaks.begin(), peaks.end(), [](const TimeDomainPeak& a, const TimeDomainPeak& b) {
            return std::abs(a.value) > std::abs(b.value);
        });
        peaks.resize(count);
        std::sort(peaks.begin(), peaks.end(),
                  [](const TimeDomainPeak& a, const TimeDomainPeak& b) { return a.sample < b.sample; });
    }
    return peaks;
}

} // namespace rf
