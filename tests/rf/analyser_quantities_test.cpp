#include "rf/analyser_quantities.h"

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

constexpr double none = std::numeric_limits<double>::quiet_NaN(); // in the table: no answer expected
constexpr double r0 = 50.0;

// A load against 50 ohms, its gamma and what an analyser shows of it,
// worked out by hand.
struct AnalyserCase {
    const char* name;
    Gamma gamma;
    double megahertz;
    double q;
    double rp;
    double xp;
    double ls; // microhenries
    double cs; // picofarads
    double lp;
    double cp;
    double magnitude;
    double mismatchLoss; // dB
    double reflected;    // per cent
};

void PrintTo(const AnalyserCase& c, std::ostream* os)
{
    *os << c.name;
}

void expectAnswer(const Maybe& got, double expected, const char* what)
{
    if (std::isnan(expected)) {
        EXPECT_FALSE(got.has_value()) << what << " gave " << got.value_or(0.0);
        return;
    }
    ASSERT_TRUE(got.has_value()) << what << " gave no answer";
    EXPECT_NEAR(*got, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

class AnalyserLoads : public ::testing::TestWithParam<AnalyserCase> {};

TEST_P(AnalyserLoads, ShowWhatAnAnalyserShows)
{
    const AnalyserCase& c = GetParam();
    expectAnswer(qualityFactor(c.gamma, r0), c.q, "Q");
    expectAnswer(parallelResistance(c.gamma, r0), c.rp, "Rp");
    expectAnswer(parallelReactance(c.gamma, r0), c.xp, "Xp");
    expectAnswer(seriesInductance(c.gamma, r0, c.megahertz), c.ls, "Ls");
    expectAnswer(seriesCapacitance(c.gamma, r0, c.megahertz), c.cs, "Cs");
    expectAnswer(parallelInductance(c.gamma, r0, c.megahertz), c.lp, "Lp");
    expectAnswer(parallelCapacitance(c.gamma, r0, c.megahertz), c.cp, "Cp");
    expectAnswer(reflectionMagnitude(c.gamma), c.magnitude, "|gamma|");
    expectAnswer(mismatchLoss(c.gamma), c.mismatchLoss, "mismatch loss");
    expectAnswer(reflectedPowerPercent(c.gamma), c.reflected, "reflected power");
}

const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyserLoads,
    ::testing::Values(
        // 50 + j50 at 10 MHz: Rp = Xp = 5000 / 50; 50 ohm of reactance is
        // 0.796 uH there, 100 ohm 1.59 uH; |gamma|^2 = 0.2.
        AnalyserCase{"Inductive50PlusJ50", {0.2, 0.4}, 10.0, 1.0, 100.0, 100.0, 0.7957747154594768, none,
                     1.5915494309189535, none, std::sqrt(0.2), 0.969100130080564, 20.0},
        // 50 - j50: -50 ohm is 318 pF at 10 MHz, -100 ohm 159 pF.
        AnalyserCase{"Capacitive50MinusJ50", {0.2, -0.4}, 10.0, 1.0, 100.0, -100.0, none, 318.3098861837907, none,
                     159.15494309189535, std::sqrt(0.2), 0.969100130080564, 20.0},
        // 10 + j30 at 14 MHz: gamma = (-40 + j30) / (60 + j30), Q 3,
        // Rp = 1000 / 10, Xp = 1000 / 30, 1 - |gamma|^2 = 4/9.
        AnalyserCase{"Inductive10PlusJ30", {-1.0 / 3.0, 2.0 / 3.0}, 14.0, 3.0, 100.0, 1000.0 / 30.0,
                     0.34104630662549, none, 0.37894034069498894, none, std::sqrt(5.0) / 3.0, 3.521825181113625,
                     500.0 / 9.0},
        // No reactance: no L or C, and Xp infinite.
        AnalyserCase{"Ohms25", {-1.0 / 3.0, 0.0}, 10.0, 0.0, 25.0, none, none, none, none, none, 1.0 / 3.0,
                     0.5115252244738131, 100.0 / 9.0},
        AnalyserCase{"Matched", {0.0, 0.0}, 10.0, 0.0, 50.0, none, none, none, none, none, 0.0, 0.0, 0.0},
        // On the rim nothing reaches the load: no mismatch loss.
        AnalyserCase{"Short", {-1.0, 0.0}, 10.0, none, none, none, none, none, none, none, 1.0, none, 100.0},
        // A pure reactance: Q and Rp infinite, Xp = X.
        AnalyserCase{"InductorJ50", {0.0, 1.0}, 10.0, none, none, 50.0, 0.7957747154594768, none, 0.7957747154594768,
                     none, 1.0, none, 100.0},
        AnalyserCase{"CapacitorMinusJ50", {0.0, -1.0}, 10.0, none, none, -50.0, none, 318.3098861837907, none,
                     318.3098861837907, 1.0, none, 100.0},
        // An open: the reactance itself is infinite.
        AnalyserCase{"Open", {1.0, 0.0}, 10.0, none, none, none, none, none, none, none, 1.0, none, 100.0},
        // Active loads (|gamma| > 1): R < 0 gives no Q, a negative Rp.
        AnalyserCase{"ActiveMinus150", {2.0, 0.0}, 10.0, none, -150.0, none, none, none, none, none, 2.0, none, 400.0},
        // -50 + j50: gamma = 1 + j2.
        AnalyserCase{"ActiveMinus50PlusJ50", {1.0, 2.0}, 10.0, none, -100.0, 100.0, 0.7957747154594768, none,
                     1.5915494309189535, none, std::sqrt(5.0), none, 500.0},
        AnalyserCase{"NotANumber", {none, 0.0}, 10.0, none, none, none, none, none, none, none, none, none, none},
        AnalyserCase{"Infinite", {inf, 0.0}, 10.0, none, none, none, none, none, none, none, none, none, none}),
    [](const ::testing::TestParamInfo<AnalyserCase>& info) { return std::string(info.param.name); });

// L and C need a finite frequency above 0 to stand for a reactance.
TEST(AnalyserQuantities, ElementsNeedAFiniteFrequencyAboveZero)
{
    const Gamma inductive(0.2, 0.4);
    const Gamma capacitive(0.2, -0.4);
    for (const double megahertz : {0.0, -10.0, none, inf}) {
        SCOPED_TRACE(megahertz);
        EXPECT_FALSE(seriesInductance(inductive, r0, megahertz));
        EXPECT_FALSE(parallelInductance(inductive, r0, megahertz));
        EXPECT_FALSE(seriesCapacitance(capacitive, r0, megahertz));
        EXPECT_FALSE(parallelCapacitance(capacitive, r0, megahertz));
    }
}

// Near the open the squares of |Z| overflow; their quotient does not.
TEST(AnalyserQuantities, ParallelReactanceNearTheOpenStaysFinite)
{
    // 50 (1 + g) / (1 - g) with g = 1 + j1e-160: Z = -50 + j1e162.
    const Maybe xp = parallelReactance(Gamma(1.0, 1e-160), r0);
    ASSERT_TRUE(xp);
    EXPECT_NEAR(*xp / 1e162, 1.0, 1e-9);
}

// log1p keeps the digits where 1 - |gamma|^2 rounds to 1.
TEST(AnalyserQuantities, MismatchLossOfANearMatchKeepsItsDigits)
{
    const Maybe loss = mismatchLoss(Gamma(1e-9, 0.0));
    ASSERT_TRUE(loss);
    EXPECT_NEAR(*loss / (1e-18 * 10.0 / std::log(10.0)), 1.0, 1e-9);
}

} // namespace
} // namespace rf
