#include "rf/sweep_average.h"

#include "rf/complex_quotient.h"
#include "rf/reference_sweep.h"

#include <complex>
#include <cstddef>

namespace rf {

touchstone::Sweep averageOfSweeps(const std::vector<const touchstone::Sweep*>& sweeps)
{
    touchstone::Sweep average;
    if (sweeps.empty())
        return average;
    const touchstone::Sweep& first = *sweeps.front();
    average.facts.referenceResistance = first.facts.referenceResistance;
    const std::size_t count = first.points.size();
    // A sum that is not finite marks a point left out: the not-a-number
    // where a sweep does not reach spreads into it.
    std::vector<std::complex<double>> sum(count);
    std::vector<std::complex<double>> reading(count);
    for (const touchstone::Sweep* sweep : sweeps) {
        ReferenceSweep(*sweep).readAt(first.points.data(), count, first.facts.referenceResistance, reading.data());
        for (std::size_t i = 0; i < count; ++i)
            sum[i] += reading[i];
    }
    const double sweepCount = double(sweeps.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::complex<double> mean = sum[i] / sweepCount;
        if (isFinite(mean))
            average.points.push_back({first.points[i].frequency, mean});
    }
    return average;
}

} // namespace rf
