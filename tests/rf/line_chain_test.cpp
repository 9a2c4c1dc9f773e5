/*
 * Checks throughChain, which carries reflections measured against one reference impedance through
 * a list of added or removed feedlines and then shows them against the system impedance, if one is
 * set. One overload takes a single reflection and gives an empty optional where there is no
 * result; the other takes a sweep and leaves such points out. The tests also play them against
 * each other: the single form supplies the expected points of a sweep, and removing lines must
 * undo adding them.
 */
#include "rf/line_chain.h"

#include "line_test_support.h"
#include "rf/line_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace rf {
namespace {

using testing::Complex;
using touchstone::ReflectionPoint;

const double nan = std::nan("");

// Frequencies must match exactly, as they are only passed on, while reflections may differ by the
// rounding of the line arithmetic. A NaN difference fails as well, since it is not less than
// anything.
void expectSamePoints(const touchstone::SweepPoints& actual, const touchstone::SweepPoints& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].frequency, expected[i].frequency) << i;
        EXPECT_LT(std::abs(actual[i].gamma - expected[i].gamma), 1e-12) << i << ": " << actual[i].gamma;
    }
}

TEST(LineChain, WithoutLinesAndAtTheFilesReferenceLeavesEveryPointAsRead)
{
    // Includes an open, a reflection larger than 1 (0.6 + 0.9j has magnitude 1.08) and a NaN, so a
    // needless conversion to impedance and back would drop or alter a point.
    const touchstone::SweepPoints points = {
        {1.8, {0.1234567890123, -0.3}}, {3.5, {1.0, 0.0}}, {7.0, {0.6, 0.9}}, {14.0, {nan, 0.0}}};
    for (const std::optional<double>& system : {std::optional<double>(), std::optional<double>(75.0)}) {
        const LineChain chain{{}, system};
        const touchstone::SweepPoints result = throughChain(points, 75.0, chain);
        ASSERT_EQ(result.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(result[i].frequency, points[i].frequency);
            // Compares the bytes, because NaN is unequal to itself and == would fail on the last
            // point even when it is untouched.
            EXPECT_EQ(std::memcmp(&result[i].gamma, &points[i].gamma, sizeof(Complex)), 0) << result[i].gamma;
        }
        EXPECT_EQ(throughChain(points[0].gamma, 1.8, 75.0, chain), points[0].gamma);
    }
}

struct SystemCase {
    std::string name;
    double reference;
    double system;
    Complex gamma;
    Complex expected;
};

void PrintTo(const SystemCase& c, std::ostream* out)
{
    *out << c.name;
}

class SystemImpedance : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemImpedance, ShowsThePointAgainstIt)
{
    const SystemCase& c = GetParam();
    // In the first case a reflection of 0 against 50 ohms is 50 ohms, which against 75 gives (50 -
    // 75) / (50 + 75) = -0.2.
    const std::optional<Complex> gamma = throughChain(c.gamma, 14.0, c.reference, LineChain{{}, c.system});
    ASSERT_TRUE(gamma.has_value());
    EXPECT_LT(std::abs(*gamma - c.expected), 1e-15) << *gamma;
}

// 50 + j50 ohm against 50: (j50) / (100 + j50) = 0.2 + 0.4j; against 100:
// (-50 + j50) / (150 + j50) = -0.2 + 0.4j.
INSTANTIATE_TEST_SUITE_P(Cases, SystemImpedance,
                         ::testing::Values(SystemCase{"FiftyOhmsSeenFrom75", 50.0, 75.0, 0.0, -0.2},
                                           SystemCase{"SeventyFiveOhmsSeenFrom75", 50.0, 75.0, 0.2, 0.0},
                                           SystemCase{"ShortStaysShort", 50.0, 300.0, -1.0, -1.0},
                                           SystemCase{"ComplexTo100", 50.0, 100.0, {0.2, 0.4}, {-0.2, 0.4}},
                                           SystemCase{"From75To50", 75.0, 50.0, 0.0, 0.2}),
                         [](const auto& info) { return info.param.name; });

TEST(LineChain, LeavesOutThePointsItCannotShowAndKeepsTheRestInOrder)
{
    // An open has no impedance, and the custom line's fitted loss is below
    // zero under 3.5 MHz.
    const Feedline gainBelow3MHz{50.0, 0.66, 10.0, {10.0, 1.0}, {100.0, 20.0}, LineDirection::Add};
    const Feedline rg213 = feedlineFrom(*findLinePreset("RG-213/U"), 20.0, LineDirection::Remove);
    const touchstone::SweepPoints points = {
        {3.6, {0.2, 0.1}},  {3.7, {1.0, 0.0}},  {3.9, {nan, 0.1}},
        {1.9, {0.3, -0.2}}, {7.1, {-0.4, 0.0}}, {14.2, {0.0, 0.5}},
    };
    const LineChain chain{{gainBelow3MHz, rg213}, 75.0};
    const touchstone::SweepPoints result = throughChain(points, 50.0, chain);

    touchstone::SweepPoints expected;
    // The points at 3.6, 7.1 and 14.2 MHz. Their expected values come from the single-reflection
    // overload, so this checks that the two forms agree and not the values themselves.
    for (std::size_t kept : {0, 4, 5}) {
        const std::optional<Complex> gamma = throughChain(points[kept].gamma, points[kept].frequency, 50.0, chain);
        ASSERT_TRUE(gamma.has_value());
        expected.push_back({points[kept].frequency, *gamma});
    }
    // The open, the NaN and the 1.9 MHz point must each yield nothing on their own too.
    for (std::size_t dropped : {1, 2, 3})
        EXPECT_FALSE(throughChain(points[dropped].gamma, points[dropped].frequency, 50.0, chain).has_value());
    expectSamePoints(result, expected);
}

// The impedance is 50 * (1 + 5) / (1 - 5) = -75, and the reflection against 75 divides by the sum
// of the two, which is zero.
TEST(LineChain, LeavesOutAPointWhoseImpedanceIsMinusTheSystemImpedance)
{
    // 5 against 50 ohms is -75 ohms.
    EXPECT_FALSE(throughChain(Complex(5.0), 14.0, 50.0, LineChain{{}, 75.0}).has_value());
}

TEST(LineChain, AppliesItsLinesInTheOrderGiven)
{
    const auto line = [](std::string_view preset, double length, LineDirection direction) {
        return feedlineFrom(*findLinePreset(preset), length, direction);
    };
    // RG-59 is applied first and RG-58C/U after it, so undoing them has to start with RG-58C/U,
    // the last one added.
    const LineChain addBoth{{line("RG-59", 7.0, LineDirection::Add), line("RG-58C/U", 11.0, LineDirection::Add)}, {}};
    const LineChain removeInTurn{
        {line("RG-58C/U", 11.0, LineDirection::Remove), line("RG-59", 7.0, LineDirection::Remove)}, {}};
    const LineChain removeOutOfTurn{
        {line("RG-59", 7.0, LineDirection::Remove), line("RG-58C/U", 11.0, LineDirection::Remove)}, {}};
    const touchstone::SweepPoints points = {{3.6, {0.2, 0.1}}, {14.2, {-0.5, 0.3}}, {28.5, {0.0, 0.0}}};

    const touchstone::SweepPoints added = throughChain(points, 50.0, addBoth);
    // Both calls use 50 ohms and neither chain sets a system impedance, so the added sweep is
    // still against 50 ohms when it goes back in.
    expectSamePoints(throughChain(added, 50.0, removeInTurn), points);
    const touchstone::SweepPoints wrong = throughChain(added, 50.0, removeOutOfTurn);
    ASSERT_EQ(wrong.size(), points.size());
    // The 14.2 MHz point must miss by far more than the 1e-12 allowed above. Without this the
    // round trip would also pass if the order made no difference.
    EXPECT_GT(std::abs(wrong[1].gamma - points[1].gamma), 1e-3);
}

} // namespace
} // namespace rf
