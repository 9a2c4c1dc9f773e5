/*
 * Tests the arithmetic that moves an impedance along a feedline, towards the input with Add and
 * back to the load with Remove. Most cases go through LineSection::apply and compare with results
 * known another way: half and quarter waves without loss, a matched load, adding followed by
 * removing, the turned reflection coefficient, and the fall of VSWR with loss. The last cases
 * reach the limits, with a line so long that hyperbolic functions would overflow and inputs that
 * must give an empty result. Impedances are mostly compared as reflections, which stay bounded
 * near an open.
 */
#include "rf/transmission_line.h"

#include "line_test_support.h"
#include "rf/line_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace rf {
namespace {

using testing::Complex;
using testing::reflectionDistance;
using testing::wavelengths;

// Used as it is for distances between reflections, and multiplied by Zc where impedances are
// compared in ohms.
constexpr double tolerance = 1e-12;
constexpr double pi = 3.14159265358979323846;

// Zero dB at two different frequencies makes both fitted coefficients zero, so the line has no
// loss at any frequency.
Feedline lossless(double zc, double vf, double length, LineDirection direction)
{
    return {zc, vf, length, {10.0, 0.0}, {100.0, 0.0}, direction};
}

// For cases that must have an answer: an empty result becomes an exception, which GoogleTest
// reports as a failure of the running test.
Complex through(const Feedline& line, Complex z, double frequency)
{
    const std::optional<Complex> result = LineSection(line).apply(z, frequency);
    if (!result)
        throw std::logic_error("the line left the point out");
    return *result;
}

struct LosslessCase {
    std::string name;
    double zc;
    double vf;
    double frequency; // MHz
    Complex load;
};

void PrintTo(const LosslessCase& c, std::ostream* out)
{
    *out << c.name;
}

// The loads run from nearly a short to 5000 ohms. For the first case a half wave is 0.5 * 0.66 *
// 299792458 / 14.2e6 = 6.97 m.
const std::vector<LosslessCase> losslessCases = {
    {"Coax50ResistiveHigh", 50.0, 0.66, 14.2, {100.0, 0.0}},
    {"Coax50Complex", 50.0, 0.66, 3.6, {12.5, -30.0}},
    {"Coax75Inductive", 75.0, 0.78, 7.1, {300.0, 200.0}},
    {"WindowLineNearShort", 450.0, 0.91, 28.5, {1e-3, 0.0}},
    {"AirLineHighImpedance", 50.0, 1.0, 146.0, {5000.0, -1.0}},
};

class LosslessLine : public ::testing::TestWithParam<LosslessCase> {};

// After half a wavelength tan(2 pi L / wavelength) is back at 0, so the line drops out of the
// formula, whichever direction is used.
TEST_P(LosslessLine, HalfWaveGivesBackTheLoadEitherWay)
{
    const LosslessCase& c = GetParam();
    const double length = wavelengths(0.5, c.vf, c.frequency);
    for (LineDirection direction : {LineDirection::Add, LineDirection::Remove}) {
        const Complex z = through(lossless(c.zc, c.vf, length, direction), c.load, c.frequency);
        EXPECT_LT(reflectionDistance(z, c.load, c.zc), tolerance) << z;
    }
}

TEST_P(LosslessLine, QuarterWaveInvertsToZcSquaredOverTheLoad)
{
    const LosslessCase& c = GetParam();
    const double length = wavelengths(0.25, c.vf, c.frequency);
    for (LineDirection direction : {LineDirection::Add, LineDirection::Remove}) {
        const Complex z = through(lossless(c.zc, c.vf, length, direction), c.load, c.frequency);
        // WindowLineNearShort turns 0.001 ohm into 450 * 450 / 0.001, about 2e8 ohms. A tolerance
        // in ohms would be useless there, but the distance between reflections stays small.
        EXPECT_LT(reflectionDistance(z, c.zc * c.zc / c.load, c.zc), tolerance) << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, LosslessLine, ::testing::ValuesIn(losslessCases),
                         [](const auto& info) { return info.param.name; });

struct LineCase {
    std::string name;
    Feedline line; // direction: Add
    double frequency;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

// The name must be one of the presets, because the lookup result is dereferenced without a check.
Feedline preset(std::string_view name, double length)
{
    return feedlineFrom(*findLinePreset(name), length, LineDirection::Add);
}

// Rg8xZeroLength is the limit where the line must change nothing, and CustomLossless runs the
// general tests without loss.
const std::vector<LineCase> lineCases = {
    {"Rg58At14MHz", preset("RG-58C/U", 30.0), 14.2},
    {"Rg213At3MHz", preset("RG-213/U", 47.5), 3.65},
    {"Rg59At50MHz", preset("RG-59", 12.0), 50.2},
    {"Lmr400At144MHz", preset("LMR-400", 25.0), 144.3},
    {"WindowLineAt1MHz", preset("450-ohm window line", 100.0), 1.83},
    {"Rg8xZeroLength", preset("RG-8X", 0.0), 21.2},
    {"CustomLossless", lossless(93.0, 0.84, 7.77, LineDirection::Add), 10.12},
};

const std::vector<Complex> loads = {{50.0, 0.0}, {100.0, 0.0}, {12.5, -30.0}, {300.0, 200.0}, {2.0, 40.0}};

class AnyLine : public ::testing::TestWithParam<LineCase> {};

// With a load equal to Zc the reflection is 0, and neither loss nor phase can change that, so
// length and direction must not matter.
TEST_P(AnyLine, AMatchedLoadStaysMatched)
{
    const LineCase& c = GetParam();
    for (LineDirection direction : {LineDirection::Add, LineDirection::Remove}) {
        // A copy, because the test parameter is const and shared by the tests of this case.
        Feedline line = c.line;
        line.direction = direction;
        const double zc = line.characteristicImpedance;
        const Complex z = through(line, zc, c.frequency);
        EXPECT_LT(std::abs(z - zc), tolerance * zc) << z;
    }
}

TEST_P(AnyLine, RemovingWhatWasAddedGivesBackTheLoad)
{
    const LineCase& c = GetParam();
    Feedline removed = c.line;
    removed.direction = LineDirection::Remove;
    for (Complex load : loads) {
        SCOPED_TRACE(::testing::Message() << "load " << load);
        const Complex added = through(c.line, load, c.frequency);
        EXPECT_LT(reflectionDistance(through(removed, added, c.frequency), load, 50.0), tolerance);
        // Taking loss away from an arbitrary load can leave the unit circle. For 2 + j40 ohms on
        // Rg58At14MHz the reflection grows from 0.95 to about 1.43, a negative resistance, and
        // adding the line must still lead back.
        const Complex removedFirst = through(removed, load, c.frequency);
        EXPECT_LT(reflectionDistance(through(c.line, removedFirst, c.frequency), load, 50.0), tolerance);
    }
}

// The textbook's other road: on a line of real Zc the reflection against Zc
// turns by exp(-2 gamma L), with gamma from the loss at f and the
// wavelength.
TEST_P(AnyLine, AgreesWithTheReflectionTurnedByExpMinusTwoGammaL)
{
    const LineCase& c = GetParam();
    const Feedline& line = c.line;
    const double zc = line.characteristicImpedance;
    const double f1 = line.loss1.frequency;
    const double f2 = line.loss2.frequency;
    // Dividing a * sqrt(f) + b * f by sqrt(f) leaves a straight line in sqrt(f), with slope b and
    // intercept a. RG-58C/U, with 4.9 dB at 10 MHz and 16.1 dB at 100 MHz, gives b = 0.00885 and a
    // = 1.5215, hence 5.86 dB per 100 m at 14.2 MHz. This is worked out here without fitLoss, so
    // an error there cannot hide.
    const double b = (line.loss2.decibels / std::sqrt(f2) - line.loss1.decibels / std::sqrt(f1)) /
                     (std::sqrt(f2) - std::sqrt(f1));
    const double a = line.loss1.decibels / std::sqrt(f1) - b * std::sqrt(f1);
    const double loss = a * std::sqrt(c.frequency) + b * c.frequency;
    // From dB per 100 m to nepers per metre: one neper is 20 / ln(10) dB, so 5.86 dB per 100 m is
    // about 0.00675.
    const double alpha = loss / 100.0 * std::log(10.0) / 20.0;
    const double wavelength = line.velocityFactor * testing::speedOfLight / (c.frequency * 1e6);
    const Complex gammaL = Complex(alpha, 2.0 * pi / wavelength) * line.length;
    for (Complex load : loads) {
        SCOPED_TRACE(::testing::Message() << "load " << load);
        const Complex atLoad = (load - zc) / (load + zc);
        // The factor 2 counts the way to the load and back.
        const Complex atInput = atLoad * std::exp(-2.0 * gammaL);
        const Complex expected = zc * (1.0 + atInput) / (1.0 - atInput);
        EXPECT_LT(reflectionDistance(through(line, load, c.frequency), expected, zc), tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AnyLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return info.param.name; });

// The loss is stated here again, not read from the preset, so that the expected VSWR does not
// depend on the fit.
struct LossCase {
    std::string name;
    std::string_view preset;
    double frequency; // one of the datasheet's, where the loss is given
    double decibelsPer100m;
    double length;
};

void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name;
}

class LossAlone : public ::testing::TestWithParam<LossCase> {};

// |G_in| = |G_L| e^(-2 alpha L), VSWR = (1 + |G|) / (1 - |G|).
TEST_P(LossAlone, LowersTheVswrAsTheStandardFormulaSays)
{
    const LossCase& c = GetParam();
    const Feedline line = preset(c.preset, c.length);
    const double zc = line.characteristicImpedance;
    // The divisor is 20 / ln(10), the number of dB in a neper.
    const double alpha = c.decibelsPer100m / 100.0 / 8.685889638065037;
    // Example: 100 m of RG-213/U at 6.9 dB scales the reflection by 10^(-13.8 / 20) = 0.204. A
    // load VSWR of 3 has reflection 0.5, which becomes 0.102 at the input, a VSWR of about 1.23.
    for (double loadVswr : {1.5, 3.0, 10.0, 100.0}) {
        SCOPED_TRACE(::testing::Message() << "load VSWR " << loadVswr);
        const double loadReflection = (loadVswr - 1.0) / (loadVswr + 1.0);
        const double inputReflection = loadReflection * std::exp(-2.0 * alpha * c.length);
        const double expectedVswr = (1.0 + inputReflection) / (1.0 - inputReflection);

        // A real load of Zc times the VSWR, above Zc, has just that VSWR on the line.
        const Complex z = through(line, zc * loadVswr, c.frequency);
        const double reflection = std::abs((z - zc) / (z + zc));
        EXPECT_NEAR((1.0 + reflection) / (1.0 - reflection), expectedVswr, 1e-9 * expectedVswr);
        // Makes sure that the case has real loss; with none, the comparison above would prove
        // little.
        EXPECT_LT(expectedVswr, loadVswr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, LossAlone,
    ::testing::Values(LossCase{"Rg58ThirtyMetresAt10MHz", "RG-58C/U", 10.0, 4.9, 30.0},
                      LossCase{"Rg58ThirtyMetresAt100MHz", "RG-58C/U", 100.0, 16.1, 30.0},
                      LossCase{"Rg213HundredMetresAt100MHz", "RG-213/U", 100.0, 6.9, 100.0},
                      LossCase{"Rg59FiveMetresAt10MHz", "RG-59", 10.0, 3.6, 5.0},
                      LossCase{"WindowLineAt100MHz", "450-ohm window line", 100.0, 1.0, 40.0}),
    [](const auto& info) { return info.param.name; });

// 50 km at 16.1 dB per 100 m is 8050 dB, or about 927 nepers. cosh and sinh leave the range of
// double near 710, whereas tanh settles at 1 and the input impedance at Zc.
TEST(LineArithmetic, ALongLossyLineShowsZcInsteadOfOverflowing)
{
    const Feedline line = preset("RG-58C/U", 50000.0);
    for (Complex load : loads) {
        const Complex z = through(line, load, 100.0);
        EXPECT_LT(std::abs(z - 50.0), tolerance * 50.0) << z;
    }
}

// Holds the finished result, so addLine, removeLine, lineTanh and apply can share one table; the
// calls are made while the parameters are built, not in the test body.
struct VanishingCase {
    std::string name;
    std::optional<Complex> result;
};

void PrintTo(const VanishingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adding 75j ohms to a 75 ohm line with t = j makes the denominator Zc + ZL * t = 75 - 75 = 0;
// removing from -50j ohms makes Zc - Zin * t = 50 - 50 = 0. The gain case asks at 1 MHz, where the
// fitted loss is about -0.22 dB per 100 m.
class LeftOut : public ::testing::TestWithParam<VanishingCase> {};

TEST_P(LeftOut, WhereADenominatorVanishesOrAValueIsNotFinite)
{
    // The message dereferences the optional, which is valid because it is evaluated only when the
    // check fails, and then there is a value.
    EXPECT_FALSE(GetParam().result.has_value()) << *GetParam().result;
}

const double nan = std::nan("");
const double infinity = HUGE_VAL;

// j is exact, so these hit a zero denominator exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftOut,
    ::testing::Values(VanishingCase{"RemoveWhereZinTimesTIsZc", removeLine({0.0, -50.0}, 50.0, {0.0, 1.0})},
                      VanishingCase{"AddWhereZlTimesTIsMinusZc", addLine({0.0, 75.0}, 75.0, {0.0, 1.0})},
                      VanishingCase{"RemoveNotANumber", removeLine({nan, 0.0}, 50.0, {0.1, 0.2})},
                      VanishingCase{"AddInfiniteLoad", addLine({infinity, 0.0}, 50.0, {0.1, 0.2})},
                      VanishingCase{"InfiniteT", addLine({20.0, 0.0}, 50.0, {0.0, infinity})},
                      VanishingCase{"TanhOfNotANumber", lineTanh({nan, 1.0}, 3.0)},
                      VanishingCase{"GainBeyondTheFit",
                                    LineSection({50.0, 0.66, 10.0, {10.0, 1.0}, {100.0, 20.0}, LineDirection::Add})
                                        .apply({30.0, 5.0}, 1.0)}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rf
