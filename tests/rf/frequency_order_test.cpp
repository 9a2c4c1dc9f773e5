/*
 * Checks rf::FrequencyOrder, which ranks points by frequency while they stay in file order.
 * position turns a rank into a file position, and within turns a frequency range into a range of
 * ranks. Points whose frequency is NaN get no rank, so size can be smaller than the number of
 * points.
 */
#include "rf/frequency_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A type of the test's own with just a frequency, which shows that the order needs no other
// member.
struct Point {
    double frequency;
};

struct OrderCase {
    std::string name;
    std::vector<double> frequencies;           // file order
    std::vector<std::size_t> expectedPositions; // file positions in frequency order
    double lower;
    double upper;
    // Half open: end is one past the last rank inside, and first equals end when nothing is.
    rf::RankRange expectedWithin;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrequencyOrderTable : public testing::TestWithParam<OrderCase> {};

TEST_P(FrequencyOrderTable, RanksThePointsAndFindsARange)
{
    const OrderCase& c = GetParam();
    std::vector<Point> points;
    for (const double frequency : c.frequencies)
        points.push_back({frequency});
    const rf::FrequencyOrder<const Point*> order(points.data(), points.size());

    std::vector<std::size_t> positions;
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        positions.push_back(order.position(rank));
    EXPECT_EQ(positions, c.expectedPositions);
    const rf::RankRange within = order.within(c.lower, c.upper);
    EXPECT_EQ(within.first, c.expectedWithin.first);
    EXPECT_EQ(within.end, c.expectedWithin.end);
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, FrequencyOrderTable,
    testing::Values(OrderCase{"Ascending", {1.0, 2.0, 3.0, 4.0}, {0, 1, 2, 3}, 2.0, 3.0, {1, 3}},
                    OrderCase{"Descending", {4.0, 3.0, 2.0, 1.0}, {3, 2, 1, 0}, 1.5, 3.5, {1, 3}},
                    OrderCase{"EqualFrequenciesKeepFileOrder", {2.0, 1.0, 2.0, 0.5, 2.0}, {3, 1, 0, 2, 4}, 2.0, 2.0,
                              {2, 5}},
                    OrderCase{"AscendingWithEqualFrequencies", {1.0, 2.0, 2.0, 3.0}, {0, 1, 2, 3}, 2.0, 2.0, {1, 3}},
                    OrderCase{"NotANumberLeftOut", {1.0, nan, 3.0, 2.0}, {0, 3, 2}, 0.0, 10.0, {0, 3}},
                    OrderCase{"RangeBetweenPoints", {1.0, 2.0}, {0, 1}, 1.2, 1.8, {1, 1}},
                    OrderCase{"RangeBelowEverything", {1.0, 2.0}, {0, 1}, 0.1, 0.2, {0, 0}},
                    OrderCase{"RangeAboveEverything", {1.0, 2.0}, {0, 1}, 3.0, 4.0, {2, 2}},
                    OrderCase{"EmptyRangeUpsideDown", {1.0, 2.0, 3.0}, {0, 1, 2}, 3.0, 1.0, {2, 2}},
                    OrderCase{"NoPoint", {}, {}, 1.0, 2.0, {0, 0}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Long enough that a sort that is not stable mixes up equal frequencies:
// two interleaved sweeps of the same two frequencies.
TEST(FrequencyOrder, KeepsFileOrderAmongManyEqualFrequencies)
{
    constexpr std::size_t count = 200;
    std::vector<Point> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({i % 2 == 0 ? 7.1 : 7.0});
    const rf::FrequencyOrder<const Point*> order(points.data(), points.size());

    ASSERT_EQ(order.size(), count);
    // The odd file positions hold 7.0 and fill the first 100 ranks as 1, 3, 5 and so on. The even
    // ones hold 7.1 and follow from rank 100 as 0, 2, 4.
    for (std::size_t rank = 0; rank < count / 2; ++rank) {
        EXPECT_EQ(order.position(rank), 2 * rank + 1);
        EXPECT_EQ(order.position(count / 2 + rank), 2 * rank);
    }
}

} // namespace
