/*
 * Checks the time-domain transform end to end on simulated cables: a sweep is computed from line
 * sections and a termination, transformed, and compared with reflections and distances worked out
 * by hand. Low-pass results are checked for a signed impulse, a step response and an impedance
 * profile, band-pass results for an impulse of magnitudes alone. Small helpers convert between
 * samples and metres, so the expectations can be stated along the line. Later tests cover the
 * windows, the padding, the distance arithmetic and the messages of refused sweeps.
 */
#include "rf/time_domain.h"

#include "line_sweeps.h"
#include "rf/time_domain_peaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace rf {
namespace {

using testing::lineSweep;
using testing::Section;
using touchstone::ReflectionPoint;

// Used both to simulate the lines and to turn time back into metres; if the two differed, the
// measured lengths would be off by their ratio.
constexpr double vf = 0.66;

// The braces follow Section's order of impedance, velocity factor, length and loss, not the order
// of the parameters. The values are all doubles, so the compiler would not notice a swap.
Section coax(double length, double lossAt100 = 0.0, double zc = 50.0)
{
    return {zc, vf, length, lossAt100};
}

// 1 ... 500 MHz in 1 MHz steps: a harmonic grid, 0.2 m resolution, 99 m
// range at VF 0.66.
touchstone::SweepPoints harmonicSweep(const std::vector<Section>& sections, std::optional<double> termination)
{
    // Starting at exactly one step puts the points on whole multiples of 1 MHz, which is why the
    // transform can take them without resampling.
    return lineSweep(sections, termination, 1.0, 1.0, 500);
}

double distanceOf(const TimeDomain& result, std::size_t sample)
{
    return oneWayDistance(result.time(sample), vf);
}

// The sample nearest to `metres` along the line.
std::size_t sampleAt(const TimeDomain& result, double metres)
{
    // The wave travels there and back, hence the factor 2: 10 m takes 101.08 ns. With
    // harmonicSweep's 4096 samples over 1 us that is 414 samples past time zero, itself sample
    // 512, so the result is 926.
    const double seconds = 2.0 * metres / (testing::lightSpeed * vf);
    // The index is not clamped, so callers keep `metres` within the stretch the samples cover, up
    // to seven eighths of the range after time zero.
    return std::size_t(std::lround((seconds - result.startTime) / result.timeStep));
}

// Throws where there is no peak, since front() of an empty vector is undefined and ASSERT macros
// cannot be used in a function that returns a value. GoogleTest reports the exception as a failure
// of the running test.
TimeDomainPeak largestPeak(const TimeDomain& result)
{
    const std::vector<TimeDomainPeak> peaks = largestTimeDomainPeaks(result, 1);
    if (peaks.empty())
        throw std::logic_error("no peak");
    return peaks.front();
}

// The expected reflection follows from the termination against 50 ohm, so the two change together:
// (75 - 50) / (75 + 50) = 0.2 and (25 - 50) / (25 + 50) = -1/3.
struct CableCase {
    std::string name;
    std::vector<Section> sections;
    std::optional<double> termination; // ohm; none: open
    double length;                     // m to the end
    double reflection;                 // the end's, lossless
    bool lossy;
    // What the impedance settles at after the end (lossless only): none
    // where it has no finite value (an open).
    std::optional<double> endImpedance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CableCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<CableCase> cableCases = {
    {"LosslessOpen", {coax(10.0)}, std::nullopt, 10.0, 1.0, false, std::nullopt},
    {"LosslessShort", {coax(10.0)}, 0.0, 10.0, -1.0, false, 0.0},
    {"LosslessInto75", {coax(10.0)}, 75.0, 10.0, 0.2, false, 75.0},
    {"LosslessInto25", {coax(7.3)}, 25.0, 7.3, -1.0 / 3.0, false, 25.0},
    // RG-58-like: 16 dB per 100 m at 100 MHz, 36 at 500.
    {"LossyOpen", {coax(10.0, 16.0)}, std::nullopt, 10.0, 1.0, true, std::nullopt},
    {"LossyShort", {coax(10.0, 16.0)}, 0.0, 10.0, -1.0, true, std::nullopt},
    {"LossyInto75", {coax(25.0, 6.9)}, 75.0, 25.0, 0.2, true, std::nullopt},
};

class Cable : public ::testing::TestWithParam<CableCase> {};

TEST_P(Cable, LowPassFindsTheEndWithItsSign)
{
    const CableCase& c = GetParam();
    const TimeDomain result = timeDomain(harmonicSweep(c.sections, c.termination), 50.0);
    ASSERT_TRUE(result.lowPass);
    EXPECT_FALSE(result.resampled);
    // Light speed times 0.66, divided by twice the 500 MHz span, is 0.1979 m. The same figure then
    // serves as the tolerance for the end's position.
    const double resolution = distanceResolution(result, vf);
    EXPECT_NEAR(resolution, 0.198, 0.001);

    const TimeDomainPeak peak = largestPeak(result);
    EXPECT_NEAR(distanceOf(result, peak.sample), c.length, resolution);
    EXPECT_EQ(peak.value > 0.0, c.reflection > 0.0) << peak.value;
    // Loss grows with frequency, so a lossy end has no single expected height. Over 10 m and back
    // the RG-58-like line loses 3.2 dB at 100 MHz but 7.2 dB at 500 MHz, factors of 0.69 and 0.44,
    // which is why only wide bounds are set.
    if (c.lossy) {
        // The loss there and back takes some of it, never all.
        EXPECT_LT(std::abs(peak.value), 0.95 * std::abs(c.reflection));
        EXPECT_GT(std::abs(peak.value), 0.2 * std::abs(c.reflection));
    } else {
        EXPECT_NEAR(peak.value, c.reflection, 0.03 * std::abs(c.reflection));
    }

    // 50 ohm along the coax, away from the plane and the end.
    for (double metres = 3.0 * resolution; metres < c.length - 3.0 * resolution; metres += 0.5)
        EXPECT_NEAR(result.impedance[sampleAt(result, metres)], 50.0, 1.0) << metres << " m";
    if (!c.lossy) {
        // The line matches the 50-ohm reference, so nothing reflects a second time and the step
        // response stays at the end's reflection. For 0.2 that reads as 50 * (1 + 0.2) / (1 - 0.2)
        // = 75 ohm; for an open the divisor becomes 0.
        const std::size_t beyond = sampleAt(result, c.length + 5.0);
        if (c.endImpedance) {
            EXPECT_NEAR(result.impedance[beyond], *c.endImpedance, 2.0);
        }
        EXPECT_NEAR(result.step[beyond], c.reflection, 0.02);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// a new case's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Cables, Cable, ::testing::ValuesIn(cableCases),
                         [](const auto& info) { return info.param.name; });

TEST(CableProfile, FiftyThenSeventyFiveOhm)
{
    // 6 m of 50-ohm coax, then 4 m of 75-ohm, open at the end.
    const TimeDomain result = timeDomain(harmonicSweep({coax(6.0), coax(4.0, 0.0, 75.0)}, std::nullopt), 50.0);
    const double resolution = distanceResolution(result, vf);
    // The window spreads each step over a few resolution cells, so three cells, about 0.6 m, are
    // left out on either side of a junction.
    for (double metres = 3.0 * resolution; metres < 6.0 - 3.0 * resolution; metres += 0.25)
        EXPECT_NEAR(result.impedance[sampleAt(result, metres)], 50.0, 2.0) << metres << " m";
    for (double metres = 6.0 + 3.0 * resolution; metres < 10.0 - 3.0 * resolution; metres += 0.25)
        EXPECT_NEAR(result.impedance[sampleAt(result, metres)], 75.0, 2.0) << metres << " m";

    // The step up to 75 ohm; the open seen through it, (1 + 0.2)(1 - 0.2);
    // and the open's echo off the step back, 0.96 times -0.2, 4 m later.
    const std::vector<TimeDomainPeak> peaks = timeDomainPeaks(result);
    // The next echo would be 0.96 * 0.2 * 0.2 = 0.038 at 18 m, below the default threshold of
    // 0.05, so exactly three peaks remain. The assertion also guards the indexing below.
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_NEAR(distanceOf(result, peaks[0].sample), 6.0, resolution);
    EXPECT_NEAR(peaks[0].value, 0.2, 0.01);
    EXPECT_NEAR(distanceOf(result, peaks[1].sample), 10.0, resolution);
    EXPECT_NEAR(peaks[1].value, 0.96, 0.03);
    EXPECT_NEAR(distanceOf(result, peaks[2].sample), 14.0, resolution);
    EXPECT_NEAR(peaks[2].value, -0.192, 0.01);
}

TEST(CableProfile, AResistorAtThePlaneReadsAlongTheWholeRange)
{
    // 75 ohm straight at the analyser: the step at time zero, then 75.
    const TimeDomain result = timeDomain(harmonicSweep({}, 75.0), 50.0);
    const TimeDomainPeak peak = largestPeak(result);
    EXPECT_NEAR(distanceOf(result, peak.sample), 0.0, distanceResolution(result, vf));
    EXPECT_NEAR(peak.value, 0.2, 0.005);
    // Samples end at seven eighths of the range because one eighth lies before time zero. Stopping
    // at 0.8, about 79 m of 99, keeps the index inside the vector.
    for (double metres = 1.0; metres < 0.8 * distanceRange(result, vf); metres += 5.0)
        EXPECT_NEAR(result.impedance[sampleAt(result, metres)], 75.0, 0.5) << metres << " m";
}

TEST(CableProfile, AgainstTheReferenceGiven)
{
    // Swept against 75 ohm, the 50-ohm line still reads 50 and its end 75.
    const touchstone::SweepPoints sweep = lineSweep({coax(10.0)}, 75.0, 1.0, 1.0, 500, 75.0);
    // The reference must be the one the sweep was computed against. The line then steps to -0.2,
    // and 75 * 0.8 / 1.2 = 50. Past the end the step is -0.2 + 0.96 * 0.2 = -0.008, about 73.8 ohm
    // until further echoes arrive, hence the tolerance of 2.
    const TimeDomain result = timeDomain(sweep, 75.0);
    EXPECT_NEAR(result.impedance[sampleAt(result, 5.0)], 50.0, 1.0);
    EXPECT_NEAR(result.impedance[sampleAt(result, 15.0)], 75.0, 2.0);
}

TEST(NearlyUniform, ASweepFromNearDcIsReadOntoTheGrid)
{
    // 0.05 MHz and up in steps of 0.9995 MHz, as small analysers sweep.
    const touchstone::SweepPoints sweep = lineSweep({coax(12.5)}, 75.0, 0.05, 0.9995, 501);
    // The first frequency is no multiple of the step, so the points miss the harmonic grid and
    // must be interpolated; the peak and the impedances show that this does not shift or distort
    // the profile.
    const TimeDomain result = timeDomain(sweep, 50.0);
    ASSERT_TRUE(result.lowPass);
    EXPECT_TRUE(result.resampled);
    const TimeDomainPeak peak = largestPeak(result);
    EXPECT_NEAR(distanceOf(result, peak.sample), 12.5, distanceResolution(result, vf));
    EXPECT_NEAR(peak.value, 0.2, 0.01);
    EXPECT_NEAR(result.impedance[sampleAt(result, 6.0)], 50.0, 1.0);
    EXPECT_NEAR(result.impedance[sampleAt(result, 20.0)], 75.0, 2.0);
}

// The reflection keeps its sign here although band-pass cannot show it; the test compares against
// its absolute value.
struct BandCase {
    std::string name;
    std::optional<double> termination;
    double reflection;
};

class BandPass : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandPass, FarFromDcStillPlacesTheFault)
{
    // 50 ... 550 MHz: automatic takes band-pass.
    const BandCase& c = GetParam();
    const TimeDomain result = timeDomain(lineSweep({coax(8.0)}, c.termination, 50.0, 1.0, 501), 50.0);
    // Without the low frequencies there is no step response and no impedance, so both vectors stay
    // empty and the impulse holds magnitudes: a short reads +1, not -1.
    ASSERT_FALSE(result.lowPass);
    EXPECT_TRUE(result.step.empty());
    EXPECT_TRUE(result.impedance.empty());
    const TimeDomainPeak peak = largestPeak(result);
    EXPECT_NEAR(distanceOf(result, peak.sample), 8.0, distanceResolution(result, vf));
    EXPECT_NEAR(peak.value, std::abs(c.reflection), 0.03 * std::abs(c.reflection));
    for (double value : result.impulse)
        ASSERT_GE(value, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Ends, BandPass,
                         ::testing::Values(BandCase{"Open", std::nullopt, 1.0}, BandCase{"Short", 0.0, -1.0},
                                           BandCase{"Into75", 75.0, 0.2}),
                         [](const auto& info) { return info.param.name; });

// A plain test, run without the fixture class of the same name; the parameterized ones are listed
// under Ends/BandPass. Automatic would choose low-pass for this sweep, so the result shows that
// the setting overrides it.
TEST(BandPass, AskedForOnASweepFromDc)
{
    TimeDomainSettings settings;
    settings.mode = TimeDomainMode::BandPass;
    const TimeDomain result = timeDomain(harmonicSweep({coax(10.0)}, std::nullopt), 50.0, settings);
    EXPECT_FALSE(result.lowPass);
    EXPECT_NEAR(distanceOf(result, largestPeak(result).sample), 10.0, distanceResolution(result, vf));
}

struct WindowCase {
    std::string name;
    TimeDomainWindow window;
};

class Windows : public ::testing::TestWithParam<WindowCase> {};

// A taper lowers the sum of the weights and with it the raw peak. Reading 1.0 and 0.2 within 3%
// under each window, in both modes, shows that this is divided out again.
TEST_P(Windows, GainCorrectedSoTheEndReadsItsReflection)
{
    const TimeDomainSettings settings{TimeDomainMode::Automatic, GetParam().window};
    const TimeDomain lowPass = timeDomain(harmonicSweep({coax(10.0)}, std::nullopt), 50.0, settings);
    const TimeDomainPeak open = largestPeak(lowPass);
    EXPECT_NEAR(open.value, 1.0, 0.03);
    EXPECT_NEAR(distanceOf(lowPass, open.sample), 10.0, distanceResolution(lowPass, vf));
    const TimeDomain bandPass = timeDomain(lineSweep({coax(10.0)}, 75.0, 50.0, 1.0, 501), 50.0, settings);
    EXPECT_NEAR(largestPeak(bandPass).value, 0.2, 0.006);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Windows,
    ::testing::Values(WindowCase{"Rectangular", {TimeDomainWindowKind::Rectangular, 0.0}},
                      WindowCase{"Hann", {TimeDomainWindowKind::Hann, 0.0}},
                      WindowCase{"KaiserDefault", {}}, WindowCase{"Kaiser13", {TimeDomainWindowKind::Kaiser, 13.0}}),
    [](const auto& info) { return info.param.name; });

// The first side lobe of a rectangular window is about 0.22 of the main one, well above the
// threshold, so a short alone yields several peaks.
TEST(Windows, KaiserKeepsSideLobesBelowTheThreshold)
{
    // A rectangular window's side lobes beside a full reflection are false
    // faults above 0.05; the default Kaiser's are not.
    const touchstone::SweepPoints sweep = harmonicSweep({coax(10.0)}, 0.0);
    EXPECT_EQ(timeDomainPeaks(timeDomain(sweep, 50.0)).size(), 1u);
    const TimeDomainSettings rectangular{TimeDomainMode::Automatic, {TimeDomainWindowKind::Rectangular, 0.0}};
    EXPECT_GT(timeDomainPeaks(timeDomain(sweep, 50.0, rectangular)).size(), 2u);
}

TEST(Padding, APowerOfTwoOfAtLeastEightTimesThePoints)
{
    const TimeDomain lowPass = timeDomain(harmonicSweep({coax(10.0)}, 75.0), 50.0);
    // 500 points and 0 Hz: 4008 -> 4096.
    EXPECT_EQ(lowPass.size(), 4096u);
    EXPECT_EQ(lowPass.step.size(), 4096u);
    EXPECT_EQ(lowPass.impedance.size(), 4096u);
    // 512 points times eight is exactly 4096, which must not be rounded up further. Counting a 0
    // Hz point here as in low-pass would give 4104 and so 8192.
    const TimeDomain bandPass = timeDomain(lineSweep({coax(10.0)}, 75.0, 50.0, 1.0, 512), 50.0);
    EXPECT_EQ(bandPass.size(), 4096u);
    // One period of 1 / (1 MHz), an eighth of it before zero.
    EXPECT_DOUBLE_EQ(lowPass.timeStep * double(lowPass.size()), 1e-6);
    EXPECT_DOUBLE_EQ(lowPass.startTime, -1e-6 / 8.0);
    EXPECT_DOUBLE_EQ(distanceRange(lowPass, vf), testing::lightSpeed * vf / 2e6);
}

TEST(Distances, MetresFromTime)
{
    // 100 ns at light speed is 29.979 m of travel, half of it one way.
    EXPECT_DOUBLE_EQ(oneWayDistance(100e-9, 1.0), 14.9896229);
    EXPECT_DOUBLE_EQ(oneWayDistance(100e-9, 0.66), 0.66 * 14.9896229);
    // With no feedline the default is 0.66; with several the first one's factor is taken, not a
    // mean.
    EXPECT_EQ(velocityFactorFor({}), 0.66);
    Feedline line;
    line.velocityFactor = 0.85;
    Feedline other;
    other.velocityFactor = 0.78;
    EXPECT_EQ(velocityFactorFor({line, other}), 0.85);
    // A result means the factor is refused. The accepted range excludes 0 and includes 1, and NaN
    // needs its own attention because each ordered comparison with it is false.
    EXPECT_FALSE(velocityFactorProblem(1.0));
    EXPECT_FALSE(velocityFactorProblem(0.01));
    EXPECT_TRUE(velocityFactorProblem(0.0));
    EXPECT_TRUE(velocityFactorProblem(1.01));
    EXPECT_TRUE(velocityFactorProblem(NAN));
}

TEST(TimeDomainErrors, RefusedWithAReasonNeverACrash)
{
    struct ErrorCase {
        std::string name;
        touchstone::SweepPoints points;
        TimeDomainMode mode;
        // Only a part of the message, so that the wording around it can change.
        std::string said;
    };
    const std::vector<ErrorCase> cases = {
        {"None", {}, TimeDomainMode::Automatic, "at least 3 points; this sweep has 0"},
        {"OnePoint", {{7.0, {0.1, 0.0}}}, TimeDomainMode::Automatic, "at least 3 points; this sweep has 1"},
        {"TwoPoints", {{7.0, {0.1, 0.0}}, {7.1, {0.2, 0.0}}}, TimeDomainMode::LowPass, "this sweep has 2"},
        {"Duplicate", {{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {2.0, {0.3, 0.0}}, {3.0, {0.1, 0.0}}},
         TimeDomainMode::Automatic, "two points at 2 MHz"},
        {"Logarithmic", {{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {4.0, {0.3, 0.0}}, {8.0, {0.1, 0.0}}},
         TimeDomainMode::Automatic, "equal frequency steps; this one steps 1 MHz above 1 MHz and 4 MHz above 4 MHz"},
        {"Gap", {{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {3.0, {0.3, 0.0}}, {5.0, {0.1, 0.0}}, {6.0, {0.1, 0.0}}},
         TimeDomainMode::Automatic, "2 MHz above 3 MHz"},
        {"LowPassFarFromDc", lineSweep({coax(3.0)}, std::nullopt, 50.0, 1.0, 51), TimeDomainMode::LowPass,
         "low-pass transform needs a sweep from near 0 Hz"},
        {"Infinite", {{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {INFINITY, {0.3, 0.0}}}, TimeDomainMode::Automatic,
         "finite frequencies"},
        {"Negative", {{-1.0, {0.1, 0.0}}, {0.0, {0.2, 0.0}}, {1.0, {0.3, 0.0}}}, TimeDomainMode::Automatic,
         "0 Hz or more"},
        {"NotANumber", {{1.0, {0.1, 0.0}}, {2.0, {NAN, 0.0}}, {3.0, {0.3, 0.0}}}, TimeDomainMode::Automatic,
         "reflection at 2 MHz is not a finite number"},
    };
    // ADD_FAILURE does not leave the loop, so one sweep wrongly accepted does not hide the cases
    // after it. An exception of another type is not caught here and fails the whole test.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimeDomainSettings settings;
        settings.mode = c.mode;
        try {
            timeDomain(c.points, 50.0, settings);
            ADD_FAILURE() << "transformed";
        } catch (const TimeDomainError& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace rf
