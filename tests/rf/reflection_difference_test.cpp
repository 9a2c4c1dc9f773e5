#include "rf/band_difference.h"
#include "rf/reference_sweep.h"
#include "rf/reflection_difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace rf {
namespace {

using touchstone::ReflectionPoint;
using touchstone::Sweep;
using Gamma = std::complex<double>;

constexpr double none = std::numeric_limits<double>::quiet_NaN(); // in the table: no answer expected
constexpr double r0 = 50.0;

const Difference allDifferences[] = {Difference::Vswr,      Difference::ReturnLoss,         Difference::Resistance,
                                     Difference::Reactance, Difference::ImpedanceMagnitude, Difference::Phase,
                                     Difference::Reflection, Difference::QualityFactor,
                                     Difference::ReflectionMagnitude};

struct DifferenceCase {
    const char* name;
    Gamma gamma;
    Gamma reference;
    double vswr;
    double returnLoss;
    double resistance;
    double reactance;
    double impedanceMagnitude;
    double phase;
    double reflection;
    double q;
    double magnitude;
};

void PrintTo(const DifferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

void expectAnswer(const std::optional<double>& got, double expected, const char* what)
{
    if (std::isnan(expected)) {
        EXPECT_FALSE(got.has_value()) << what << " gave " << got.value_or(0.0);
        return;
    }
    ASSERT_TRUE(got.has_value()) << what << " gave no answer";
    EXPECT_NEAR(*got, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

class KnownDifferences : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(KnownDifferences, AreTheCurvesQuantityLessTheReferences)
{
    const DifferenceCase& c = GetParam();
    expectAnswer(difference(Difference::Vswr, c.gamma, c.reference, r0), c.vswr, "VSWR");
    expectAnswer(difference(Difference::ReturnLoss, c.gamma, c.reference, r0), c.returnLoss, "return loss");
    expectAnswer(difference(Difference::Resistance, c.gamma, c.reference, r0), c.resistance, "R");
    expectAnswer(difference(Difference::Reactance, c.gamma, c.reference, r0), c.reactance, "X");
    expectAnswer(difference(Difference::ImpedanceMagnitude, c.gamma, c.reference, r0), c.impedanceMagnitude, "|Z|");
    expectAnswer(difference(Difference::Phase, c.gamma, c.reference, r0), c.phase, "phase");
    expectAnswer(difference(Difference::Reflection, c.gamma, c.reference, r0), c.reflection, "|delta gamma|");
    expectAnswer(difference(Difference::QualityFactor, c.gamma, c.reference, r0), c.q, "Q");
    expectAnswer(difference(Difference::ReflectionMagnitude, c.gamma, c.reference, r0), c.magnitude, "|gamma|");
}

// 100 ohm: gamma 1/3, VSWR 2, RL 9.5424 dB, phase 0. 50 + j50: gamma
// 0.2 + j0.4, VSWR 2.6180, RL 6.9897 dB, |Z| 70.711, phase 63.435 degrees.
// A match: VSWR 1, 50 ohm. -150 ohm: gamma 2, RL -6.0206 dB.
// -0.5 + j0.1 lies at 168.690 degrees, its mirror at -168.690. Q: 0 for
// 100 ohm, 1 for 50 + j50, none for -150 ohm or an open.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownDifferences,
    ::testing::Values(
        DifferenceCase{"HundredOhmsAgainstFiftyPlusJ50", {1.0 / 3.0, 0.0}, {0.2, 0.4}, -0.6180339887498949,
                       2.5527250510330606, 50.0, -50.0, 29.289321881345245, -63.43494882292201,
                       std::sqrt(0.4 * 0.4 + (0.2 - 1.0 / 3.0) * (0.2 - 1.0 / 3.0)), -1.0, 1.0 / 3.0 - std::sqrt(0.2)},
        DifferenceCase{"FiftyPlusJ50AgainstHundredOhms", {0.2, 0.4}, {1.0 / 3.0, 0.0}, 0.6180339887498949,
                       -2.5527250510330606, -50.0, 50.0, -29.289321881345245, 63.43494882292201,
                       std::sqrt(0.4 * 0.4 + (0.2 - 1.0 / 3.0) * (0.2 - 1.0 / 3.0)), 1.0, std::sqrt(0.2) - 1.0 / 3.0},
        // 168.690 - (-168.690) = 337.380 wraps to -22.620, and back.
        DifferenceCase{"PhaseWrapsDown", {-0.5, 0.1}, {-0.5, -0.1}, 0.0, 0.0, 0.0, 8.849557522123895,
                       0.0, -22.61986494804043, 0.2, 0.0, 0.0},
        DifferenceCase{"PhaseWrapsUp", {-0.5, -0.1}, {-0.5, 0.1}, 0.0, 0.0, 0.0, -8.849557522123895,
                       0.0, 22.61986494804043, 0.2, 0.0, 0.0},
        // Half a turn apart either way is +180, never -180.
        DifferenceCase{"HalfATurnUp", {0.0, 0.5}, {0.0, -0.5}, 0.0, 0.0, 0.0, 80.0, 0.0, 180.0, 1.0, 0.0, 0.0},
        DifferenceCase{"HalfATurnDown", {0.0, -0.5}, {0.0, 0.5}, 0.0, 0.0, 0.0, -80.0, 0.0, 180.0, 1.0, 0.0, 0.0},
        // A match has no return loss and no angle.
        DifferenceCase{"MatchAgainstHundredOhms", {0.0, 0.0}, {1.0 / 3.0, 0.0}, -1.0, none, -50.0, 0.0, -50.0, none,
                       1.0 / 3.0, 0.0, -1.0 / 3.0},
        // Against an open only the vector difference is left.
        DifferenceCase{"MatchAgainstAnOpen", {0.0, 0.0}, {1.0, 0.0}, none, none, none, none, none, none, 1.0, none,
                       -1.0},
        // An active curve: no VSWR, the rest as they come.
        DifferenceCase{"ActiveAgainstHundredOhms", {2.0, 0.0}, {1.0 / 3.0, 0.0}, none, -15.563025007672874, -250.0,
                       0.0, 50.0, 0.0, 5.0 / 3.0, none, 5.0 / 3.0},
        DifferenceCase{"ReferenceNotANumber", {0.2, 0.4}, {none, none}, none, none, none, none, none, none, none, none,
                       none}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

// A curve against itself as the difference view takes it: 0 at every point,
// exactly, whatever the order of its file, also where it repeats a
// frequency with another value; a gap where a quantity has no value.
TEST(CurveDifference, CurveAgainstItselfIsZeroEverywhere)
{
    Sweep curve;
    curve.facts.referenceResistance = 50.0;
    curve.points = {{7.1, {0.1, -0.2}},  {7.0, {0.5, 0.3}},  {7.3, {-0.4, 0.01}}, {7.2, {0.02, -0.9}},
                    {7.05, {0.7, 0.6}}, {7.25, {-1.0, 0.0}}, {7.15, {0.0, 0.0}}, {7.3, {0.9, 0.01}}};
    const ReferenceSweep reference(curve);
    const CurveDifference compared(curve, reference);
    ASSERT_EQ(compared.size(), curve.points.size());
    std::vector<double> out(curve.points.size());
    for (const Difference which : allDifferences) {
        SCOPED_TRACE(int(which));
        compared.differences(which, 0, out.size(), out.data());
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            const Gamma own = i == 7 ? curve.points[2].gamma : curve.points[i].gamma;
            if (difference(which, own, own, r0))
                EXPECT_EQ(out[i], 0.0);
            else
                EXPECT_TRUE(std::isnan(out[i]));
        }
    }
    // The short has no VSWR, the match no phase: gaps, not zeros.
    compared.differences(Difference::Vswr, 5, 1, out.data());
    EXPECT_TRUE(std::isnan(out[0]));
    compared.differences(Difference::Phase, 6, 1, out.data());
    EXPECT_TRUE(std::isnan(out[0]));
    // The repeated 7.3 reads as the first point there on both sides.
    EXPECT_EQ(compared.curve(7), curve.points[2].gamma);
}

// Outside the reference's span a gap; a curve at 50 ohm against the same
// loads measured at 75 ohm: no difference once taken against 50. A block of
// points gives what the whole gives there.
TEST(CurveDifference, GapsOutsideTheReferenceAndNoneForTheSameLoadsAtAnotherResistance)
{
    Sweep at75;
    at75.facts.referenceResistance = 75.0;
    // 75 ohm, then 112.5 ohm.
    at75.points = {{7.0, {0.0, 0.0}}, {7.2, {0.2, 0.0}}};
    Sweep at50;
    at50.facts.referenceResistance = 50.0;
    // The same loads against 50 ohm; 6.9 and 7.3 lie outside.
    at50.points = {{6.9, {0.2, 0.0}}, {7.0, {0.2, 0.0}}, {7.2, {62.5 / 162.5, 0.0}}, {7.3, {0.2, 0.0}}};
    const CurveDifference compared(at50, ReferenceSweep(at75));
    EXPECT_NEAR(compared.reference(1).real(), 0.2, 1e-15);
    std::vector<double> out(at50.points.size());
    for (const Difference which : {Difference::Vswr, Difference::Resistance, Difference::Reflection}) {
        SCOPED_TRACE(int(which));
        compared.differences(which, 0, out.size(), out.data());
        EXPECT_TRUE(std::isnan(out[0]));
        EXPECT_NEAR(out[1], 0.0, 1e-12);
        EXPECT_NEAR(out[2], 0.0, 1e-12);
        EXPECT_TRUE(std::isnan(out[3]));
        double block[2];
        compared.differences(which, 2, 2, block);
        EXPECT_EQ(block[0], out[2]);
        EXPECT_TRUE(std::isnan(block[1]));
    }
}

// By hand: 100 ohm at 7.0, 7.1 and 7.2 against a reference matched at 7.0
// and reflecting 0.5 at 7.2, so 0.25 (VSWR 5/3) at 7.1 where it has no point.
TEST(CurveDifference, ReferenceReadBetweenItsPoints)
{
    Sweep curve;
    curve.facts.referenceResistance = 50.0;
    curve.points = {{7.2, {1.0 / 3.0, 0.0}}, {7.1, {1.0 / 3.0, 0.0}}, {7.0, {1.0 / 3.0, 0.0}}};
    Sweep reference;
    reference.facts.referenceResistance = 50.0;
    reference.points = {{7.0, {0.0, 0.0}}, {7.2, {0.5, 0.0}}};
    const CurveDifference compared(curve, ReferenceSweep(reference));
    double vswrs[3];
    compared.differences(Difference::Vswr, 0, 3, vswrs);
    EXPECT_NEAR(vswrs[0], 2.0 - 3.0, 1e-12);
    EXPECT_NEAR(vswrs[1], 2.0 - 5.0 / 3.0, 1e-12);
    EXPECT_NEAR(vswrs[2], 2.0 - 1.0, 1e-12);
    double vectors[3];
    compared.differences(Difference::Reflection, 0, 3, vectors);
    EXPECT_NEAR(vectors[1], 1.0 / 3.0 - 0.25, 1e-12);
}

struct BandCase {
    const char* name;
    std::optional<BandReading> curve;
    std::optional<BandReading> reference;
    double lowestVswr;
    double shareUnder;
};

void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << c.name;
}

class BandDifferences : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandDifferences, AreTheCurvesFiguresLessTheReferences)
{
    const BandCase& c = GetParam();
    const BandDifference difference = bandDifference(c.curve, c.reference);
    expectAnswer(difference.lowestVswr, c.lowestVswr, "lowest VSWR");
    expectAnswer(difference.shareUnder, c.shareUnder, "share under");
}

const BandReading trimmed{LowestPoint{1.2, 7.1}, 0.75};
const BandReading before{LowestPoint{1.8, 7.0}, 0.25};
const BandReading betweenPoints{std::nullopt, 1.0};

INSTANTIATE_TEST_SUITE_P(
    Table, BandDifferences,
    ::testing::Values(BandCase{"Better", trimmed, before, 1.2 - 1.8, 0.5},
                      BandCase{"Worse", before, trimmed, 1.8 - 1.2, -0.5},
                      BandCase{"NoPointInsideTheBand", betweenPoints, before, none, 0.75},
                      BandCase{"ReferenceDoesNotReachTheBand", trimmed, std::nullopt, none, none},
                      BandCase{"CurveDoesNotReachTheBand", std::nullopt, before, none, none}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rf
