#include "rf/time_domain_peaks.h"

#include <gtest/gtest.h>

#include <vector>

namespace rf {
namespace {

// Samples 1 ns apart, the first two before time zero.
TimeDomain impulseOf(std::vector<double> impulse)
{
    TimeDomain result;
    result.impulse = std::move(impulse);
    result.timeStep = 1e-9;
    result.startTime = -2e-9;
    return result;
}

std::vector<std::size_t> samplesOf(const std::vector<TimeDomainPeak>& peaks)
{
    std::vector<std::size_t> samples;
    for (const TimeDomainPeak& peak : peaks)
        samples.push_back(peak.sample);
    return samples;
}

TEST(TimeDomainPeaks, LocalPeaksOfTheSizeFromTimeZeroOn)
{
    // Samples 0 and 1 lie before time zero.
    const TimeDomain result =
        impulseOf({0.9, 0.1, 0.3, 0.1, -0.6, 0.2, 0.01, 0.03, 0.01, 0.07, 0.07, 0.01, 0.5});
    const std::vector<TimeDomainPeak> peaks = timeDomainPeaks(result);
    // The one before zero is none; a flat top counts once, at its start; a
    // peak under 0.05 and the last sample are none.
    EXPECT_EQ(samplesOf(peaks), (std::vector<std::size_t>{2, 4, 9}));
    EXPECT_EQ(peaks[1].value, -0.6);
    EXPECT_DOUBLE_EQ(peaks[1].time, 2e-9);
    EXPECT_EQ(samplesOf(timeDomainPeaks(result, 0.35)), (std::vector<std::size_t>{4}));
    EXPECT_EQ(samplesOf(timeDomainPeaks(result, 0.0)), (std::vector<std::size_t>{2, 4, 7, 9}));
}

TEST(TimeDomainPeaks, TheLargestByDistance)
{
    const TimeDomain result = impulseOf({0.0, 0.0, 0.2, 0.0, -0.7, 0.0, 0.2, 0.0, 0.4, 0.0});
    EXPECT_EQ(samplesOf(largestTimeDomainPeaks(result, 2)), (std::vector<std::size_t>{4, 8}));
    // Of the two equal ones the earlier.
    EXPECT_EQ(samplesOf(largestTimeDomainPeaks(result, 3)), (std::vector<std::size_t>{2, 4, 8}));
    EXPECT_EQ(largestTimeDomainPeaks(result, 10).size(), 4u);
    EXPECT_TRUE(largestTimeDomainPeaks(result, 0).empty());
    EXPECT_TRUE(largestTimeDomainPeaks(impulseOf({}), 3).empty());
}

} // namespace
} // namespace rf
