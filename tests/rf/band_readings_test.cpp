/*
 * Checks what is read from a VSWR curve over a band: the lowest measured point inside it, and the
 * share of its width where the curve is at or under a threshold. The curve is made of straight
 * lines between points in order of frequency, whatever their order in the file. Shares therefore
 * depend on interpolated crossings and band edges, while the lowest point is always one of those
 * given. The second table looks for the lowest point in a plain frequency range, without a
 * threshold. Each row of either table runs as a test of its own.
 */
#include "rf/band_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using rf::BandReading;
using rf::LowestPoint;
using touchstone::VswrPoint;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Shares and crossings carry a rounding error or two.
constexpr double tolerance = 1e-12;

// An empty `expected` means no reading at all. A reading whose lowest point is empty is another
// result: the curve crosses the band, but no point lies in it.
struct BandCase {
    std::string name;
    std::vector<VswrPoint> points; // file order: MHz, VSWR
    double lower;
    double upper;
    double threshold;
    std::optional<BandReading> expected;
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << c.name;
}

class BandReadingsTable : public testing::TestWithParam<BandCase> {};

TEST_P(BandReadingsTable, GivesTheLowestPointAndTheShareUnderTheThreshold)
{
    const BandCase& c = GetParam();
    const rf::BandReadings readings(c.points);
    const std::optional<BandReading> actual = readings.inBand(c.lower, c.upper, c.threshold);
    // Stops the test on a mismatch, so that the code below never looks into an empty optional.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (!c.expected)
        return;
    ASSERT_EQ(actual->lowest.has_value(), c.expected->lowest.has_value());
    if (c.expected->lowest) {
        // Compared exactly, because the lowest point is copied from the input and not computed.
        EXPECT_EQ(actual->lowest->vswr, c.expected->lowest->vswr);
        EXPECT_EQ(actual->lowest->frequency, c.expected->lowest->frequency);
    }
    // The share is a sum of pieces divided by the width, so rounding is allowed for here. The two
    // bounds after it have no tolerance: a share a hair over 1 would pass this line and still
    // fail.
    EXPECT_NEAR(actual->shareUnder, c.expected->shareUnder, tolerance);
    EXPECT_GE(actual->shareUnder, 0.0);
    EXPECT_LE(actual->shareUnder, 1.0);
}

// A V from VSWR 3.5 at both edges of 20 m down to 1 in its middle: under a
// threshold T it spends (T - 1) / 2.5 of the band.
const std::vector<VswrPoint> dipIn20m = {{14.0, 3.5}, {14.175, 1.0}, {14.35, 3.5}};

// Shares are of the whole band, so parts the curve does not reach count as not under: a curve
// ending at 14.175 covers 0.175 of 0.35 MHz and gives 0.5. Lying on the threshold counts as under,
// but touching it at one point adds no width. In BandBetweenTwoPoints VSWR 2.25 is crossed at
// 10.125, so 0.025 of 0.05 MHz gives 0.5. A curve that only reaches the band's edge still gives a
// reading, with share 0. The rows copy `dipIn20m`, which must stay defined above them to be
// initialised first.
const std::vector<BandCase> bandCases = {
    {"CrossesTheThresholdInsideTheBand", dipIn20m, 14.0, 14.35, 2.0, BandReading{LowestPoint{1.0, 14.175}, 0.4}},
    {"Threshold1_5", dipIn20m, 14.0, 14.35, 1.5, BandReading{LowestPoint{1.0, 14.175}, 0.2}},
    {"Threshold2_5", dipIn20m, 14.0, 14.35, 2.5, BandReading{LowestPoint{1.0, 14.175}, 0.6}},
    {"Threshold3", dipIn20m, 14.0, 14.35, 3.0, BandReading{LowestPoint{1.0, 14.175}, 0.8}},
    {"UnorderedFile",
     {{14.35, 3.5}, {14.0, 3.5}, {14.175, 1.0}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.0, 14.175}, 0.4}},
    {"TouchesTheThresholdAtOnePoint",
     {{14.0, 3.0}, {14.175, 2.0}, {14.35, 3.0}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{2.0, 14.175}, 0.0}},
    {"RunsAlongTheThreshold", {{14.0, 2.0}, {14.35, 2.0}}, 14.0, 14.35, 2.0, BandReading{LowestPoint{2.0, 14.0}, 1.0}},
    {"EntirelyUnder",
     {{13.9, 1.5}, {14.1, 1.2}, {14.5, 1.4}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.2, 14.1}, 1.0}},
    {"EntirelyOver",
     {{13.9, 2.5}, {14.1, 3.0}, {14.5, 2.1}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{3.0, 14.1}, 0.0}},
    // Under the threshold inside the band, over it beyond: only the band
    // counts.
    {"OverOnlyOutsideTheBand",
     {{13.0, 5.0}, {14.0, 1.5}, {14.35, 1.5}, {15.35, 5.0}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.5, 14.0}, 1.0}},
    {"CoversOnlyTheLowerHalf",
     {{13.0, 1.5}, {14.1, 1.4}, {14.175, 1.5}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.4, 14.1}, 0.5}},
    {"CoversOnlyAMiddlePart",
     {{14.07, 1.5}, {14.28, 1.5}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.5, 14.07}, 0.6}},
    {"PointOnTheLowerEdgeIsInside",
     {{13.9, 1.1}, {14.0, 1.3}, {14.35, 1.6}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.3, 14.0}, 1.0}},
    {"PointOnTheUpperEdgeIsInside",
     {{14.0, 1.8}, {14.35, 1.2}, {14.5, 1.0}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.2, 14.35}, 1.0}},
    {"CurveEndsOnTheLowerEdge", {{13.0, 1.5}, {14.0, 1.2}}, 14.0, 14.35, 2.0, BandReading{LowestPoint{1.2, 14.0}, 0.0}},
    {"CurveEndsJustBelowTheBand", {{13.0, 1.5}, {13.99, 1.2}}, 14.0, 14.35, 2.0, std::nullopt},
    {"CurveStartsJustAboveTheBand", {{14.36, 1.5}, {15.0, 1.2}}, 14.0, 14.35, 2.0, std::nullopt},
    // 30 m between two points: no lowest point, yet a share. VSWR 2 at the
    // lower edge, 2.5 at the upper.
    {"BandBetweenTwoPoints", {{10.0, 1.0}, {10.2, 3.0}}, 10.1, 10.15, 2.25, BandReading{std::nullopt, 0.5}},
    // A line to a point at an infinite frequency tells nothing of any band,
    // as the key figures find the band not whole under 2:1 there.
    {"BandBetweenInfiniteFrequencies", {{-inf, 1.2}, {inf, 1.2}}, 14.0, 14.35, 2.0, BandReading{std::nullopt, 0.0}},
    {"LineOnToAnInfiniteFrequency",
     {{13.0, 1.2}, {14.1, 1.2}, {inf, 1.2}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.2, 14.1}, 0.1 / 0.35}},
    {"EqualLowestTakesTheLowerFrequency",
     {{14.3, 1.2}, {14.1, 1.2}, {14.2, 1.5}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{1.2, 14.1}, 0.2 / 0.35}},
    {"NotANumberFrequencyLeftOut",
     {{14.0, 3.5}, {nan, 1.0}, {14.35, 3.5}},
     14.0,
     14.35,
     2.0,
     BandReading{LowestPoint{3.5, 14.0}, 0.0}},
    // Sweep in steps that make the pieces' sum a hair over the band's width.
    {"ShareNeverOverOne",
     {{0.4, 1.5}, {5.55597164802805, 1.5}, {7.4271207428077, 1.5}, {25.11371902568605, 1.5},
      {26.381241022649245, 1.5}, {30.1, 1.5}},
     0.5,
     30.0,
     2.0,
     BandReading{LowestPoint{1.5, 5.55597164802805}, 1.0}},
    {"SinglePointInside", {{14.2, 1.1}}, 14.0, 14.35, 2.0, BandReading{LowestPoint{1.1, 14.2}, 0.0}},
    {"NoPoint", {}, 14.0, 14.35, 2.0, std::nullopt},
    {"BandWithoutWidth", dipIn20m, 14.1, 14.1, 2.0, std::nullopt},
};

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, each name once; hence "Threshold1_5" and not "1.5".
INSTANTIATE_TEST_SUITE_P(Bands, BandReadingsTable, testing::ValuesIn(bandCases),
                         [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

// The bounds may be reversed or not a number, and an empty `expected` means that no point is
// found.
struct RangeCase {
    std::string name;
    double lower;
    double upper;
    std::optional<LowestPoint> expected;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class LowestWithinTable : public testing::TestWithParam<RangeCase> {};

// The lowest point in a frequency range, such as the visible one.
TEST_P(LowestWithinTable, SearchesOnlyTheRange)
{
    // Out of order, with the two lowest values at the ends of the sweep, so that a search that
    // ignores its bounds gives 1.0 at 6.9 in each row and fails in all but the first.
    const std::vector<VswrPoint> points = {{7.3, 1.1}, {7.0, 1.9}, {7.1, 1.4}, {7.2, 1.6}, {6.9, 1.0}};
    const RangeCase& c = GetParam();
    // The readings are a temporary that is gone after this line, so the result is kept as a value
    // and not as a reference.
    const std::optional<LowestPoint> actual = rf::BandReadings(points).lowestWithin(c.lower, c.upper);
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(actual->vswr, c.expected->vswr);
        EXPECT_EQ(actual->frequency, c.expected->frequency);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, LowestWithinTable,
                         testing::Values(RangeCase{"Everything", 6.0, 8.0, LowestPoint{1.0, 6.9}},
                                         RangeCase{"InsideTheSweep", 7.0, 7.25, LowestPoint{1.4, 7.1}},
                                         RangeCase{"EdgesIncluded", 7.2, 7.3, LowestPoint{1.1, 7.3}},
                                         RangeCase{"BetweenPoints", 7.01, 7.09, std::nullopt},
                                         RangeCase{"Reversed", 7.3, 7.0, std::nullopt},
                                         RangeCase{"NotANumber", nan, 7.3, std::nullopt}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

} // namespace
