/*
 * Checks the quantities derived from a reflection coefficient: VSWR, return loss, resistance,
 * reactance, impedance magnitude and phase. One table of loads with known answers runs through all
 * six functions, including the places where a quantity does not exist and the function must return
 * an empty optional. Two further tests cover a large VSWR to the last bit and the scaling of
 * resistance with the reference.
 */
#include "rf/reflection_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>

namespace rf {
namespace {

using Gamma = std::complex<double>;
using Maybe = std::optional<double>;

// In the gamma column of the NotANumber row the same constant is a real NaN input.
constexpr double none = std::numeric_limits<double>::quiet_NaN(); // in the table: no answer expected
constexpr double r0 = 50.0;

// Gamma of a load z (ohms) against 50 ohms, worked out by hand.
struct LoadCase {
    const char* name;
    Gamma gamma;
    double vswr;
    // In dB, and positive when less is reflected than arrives; a gamma of magnitude 2 gives about
    // -6.02.
    double returnLoss;
    double resistance;
    double reactance;
    double impedanceMagnitude;
    double phase;
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

void expectAnswer(const Maybe& got, double expected, const char* what)
{
    // NaN compares unequal to everything, so the marker has to be handled before the numeric
    // comparison.
    if (std::isnan(expected)) {
        EXPECT_FALSE(got.has_value()) << what << " gave " << got.value_or(0.0);
        return;
    }
    ASSERT_TRUE(got.has_value()) << what << " gave no answer";
    // Relative for values above 1 and absolute below, which keeps an expected 0 testable.
    EXPECT_NEAR(*got, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

class KnownLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(KnownLoads, GiveTheirQuantities)
{
    const LoadCase& c = GetParam();
    expectAnswer(vswr(c.gamma), c.vswr, "VSWR");
    expectAnswer(returnLoss(c.gamma), c.returnLoss, "return loss");
    expectAnswer(resistance(c.gamma, r0), c.resistance, "R");
    expectAnswer(reactance(c.gamma, r0), c.reactance, "X");
    expectAnswer(impedanceMagnitude(c.gamma, r0), c.impedanceMagnitude, "|Z|");
    expectAnswer(phaseDegrees(c.gamma), c.phase, "phase");
}

// A gamma of magnitude 1/3 has the return loss -20 * log10(1/3), which is the same number.
const double rlOfAThird = 20.0 * std::log10(3.0); // 9.542 dB
const double inf = std::numeric_limits<double>::infinity();

// A match has neither return loss nor phase, because the logarithm of 0 is infinite and a zero
// gamma has no angle. An open has no impedance, since 1 - gamma is 0. The short with imaginary
// part -0.0 must still read 180 degrees, although atan2(-0.0, -1.0) gives -180. ActiveMinus150 is
// 50 * (1 + 2) / (1 - 2) ohms.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownLoads,
    ::testing::Values(
        LoadCase{"Matched", {0.0, 0.0}, 1.0, none, 50.0, 0.0, 50.0, none},
        LoadCase{"Open", {1.0, 0.0}, none, 0.0, none, none, none, 0.0},
        LoadCase{"Short", {-1.0, 0.0}, none, 0.0, 0.0, 0.0, 0.0, 180.0},
        LoadCase{"ShortWithNegativeZeroImaginary", {-1.0, -0.0}, none, 0.0, 0.0, 0.0, 0.0, 180.0},
        LoadCase{"Ohms25", {-1.0 / 3.0, 0.0}, 2.0, rlOfAThird, 25.0, 0.0, 25.0, 180.0},
        LoadCase{"Ohms100", {1.0 / 3.0, 0.0}, 2.0, rlOfAThird, 100.0, 0.0, 100.0, 0.0},
        // 50 + j50: gamma = j50 / (100 + j50) = 0.2 + j0.4
        LoadCase{"Inductive50PlusJ50", {0.2, 0.4}, (1.0 + std::sqrt(0.2)) / (1.0 - std::sqrt(0.2)),
                 -10.0 * std::log10(0.2), 50.0, 50.0, 50.0 * std::sqrt(2.0),
                 std::atan2(0.4, 0.2) * 180.0 / 3.14159265358979323846},
        // 50 - j50: the mirror image
        LoadCase{"Capacitive50MinusJ50", {0.2, -0.4}, (1.0 + std::sqrt(0.2)) / (1.0 - std::sqrt(0.2)),
                 -10.0 * std::log10(0.2), 50.0, -50.0, 50.0 * std::sqrt(2.0),
                 -std::atan2(0.4, 0.2) * 180.0 / 3.14159265358979323846},
        // Pure reactances sit on the rim: no VSWR, no return loss.
        LoadCase{"InductorJ50", {0.0, 1.0}, none, 0.0, 0.0, 50.0, 50.0, 90.0},
        LoadCase{"CapacitorMinusJ50", {0.0, -1.0}, none, 0.0, 0.0, -50.0, 50.0, -90.0},
        // Outside the unit circle (an active load): a negative R, no VSWR.
        LoadCase{"ActiveMinus150", {2.0, 0.0}, none, -20.0 * std::log10(2.0), -150.0, 0.0, 150.0, 0.0},
        LoadCase{"NotANumber", {none, 0.0}, none, none, none, none, none, none},
        LoadCase{"Infinite", {inf, 0.0}, none, none, none, none, none, none}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(ReflectionQuantities, VswrIsTheReadersDoubleAboveTwentyToo)
{
    const Gamma gamma(0.95, 0.0);
    // Equality below is exact, so the magnitude is formed as the root of the sum of squares;
    // another way of computing it could differ in the last bit, and dividing by about 0.05
    // enlarges that.
    const double magnitude = std::sqrt(0.95 * 0.95 + 0.0 * 0.0);
    EXPECT_EQ(vswr(gamma), (1.0 + magnitude) / (1.0 - magnitude));
    // The value is about 39, which shows that the result is not capped at 20.
    EXPECT_GT(*vswr(gamma), 20.0);
}

TEST(ReflectionQuantities, ImpedanceFollowsTheReferenceResistance)
{
    // Normalised impedance is (1 + 1/3) / (1 - 1/3) = 2, so the resistance is twice the reference.
    const Gamma gamma(1.0 / 3.0, 0.0);
    EXPECT_NEAR(*resistance(gamma, 75.0), 150.0, 1e-12);
    EXPECT_NEAR(*resistance(gamma, 25.0), 50.0, 1e-12);
}

} // namespace
} // namespace rf
