#include "touchstone/point_estimate.h"

#include <gtest/gtest.h>

#include <string>

namespace touchstone {
namespace {

struct EstimateCase {
    std::string name;
    std::string text;
    std::size_t points;
};

class SmallTextEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

// A text that fits the sample is counted, not guessed.
TEST_P(SmallTextEstimateTest, CountsTheDataLines)
{
    EXPECT_EQ(estimatePointCount(TextLines::fromBytes(GetParam().text)), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SmallTextEstimateTest,
    ::testing::Values(EstimateCase{"Empty", "", 0}, EstimateCase{"NoData", "! sweep\r\n# Hz S RI R 50\r\n\r\n", 0},
                      EstimateCase{"DataAmongOtherLines", "! c\n# Hz\n1 0 0\n  -2 0 0\n[Version] 2.0\n.5 0 0\n+7 0 0", 4},
                      EstimateCase{"CrOnly", "1 0 0\r2 0 0\r", 2}),
    [](const ::testing::TestParamInfo<EstimateCase>& info) { return info.param.name; });

// Beyond the sample it extrapolates, on the high side so that room reserved
// by it holds all the points.
TEST(PointEstimateTest, BigTextIsGuessedALittleHigh)
{
    constexpr std::size_t lines = 20000;
    std::string text = "! a long sweep\n# Hz S RI R 50\n";
    for (std::size_t i = 0; i < lines; ++i)
        text += std::to_string(1000000 + i) + " 0.25 -0.125\n";
    const std::size_t estimate = estimatePointCount(TextLines::fromBytes(text));
    EXPECT_GE(estimate, lines);
    EXPECT_LE(estimate, lines * 5 / 4);
}

} // namespace
} // namespace touchstone
