/*
 * Checks how a reference sweep is read at the frequencies of another curve, and how a reflection
 * is converted from one reference resistance to another. Tables of cases worked out by hand cover
 * the edges: unordered files, repeated frequencies, readings outside the span, values that are not
 * finite. A random sweep then holds the block reading readAt to the single readings bit for bit.
 * The order of the two steps matters in the expected values: interpolation happens against the
 * reference's own resistance, and the conversion follows. A reading without a value is an empty
 * optional from the single calls and NaN in the arrays.
 */
#include "rf/impedance.h"
#include "rf/reference_sweep.h"
#include "rf/reflection_interpolation.h"
#include "rf/rereference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using touchstone::ReflectionPoint;
using touchstone::Sweep;
using Gamma = std::complex<double>;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

Sweep sweepOf(touchstone::SweepPoints points, double referenceResistance = 50.0)
{
    Sweep sweep;
    sweep.points = std::move(points);
    sweep.facts.referenceResistance = referenceResistance;
    return sweep;
}

// The gammas stay 0, since a curve built here serves only to say where the reference is to be
// read.
touchstone::SweepPoints at(std::vector<double> frequencies)
{
    touchstone::SweepPoints points;
    for (const double frequency : frequencies)
        points.push_back({frequency, {}});
    return points;
}

bool sameBits(double a, double b)
{
    // Comparing bytes lets a NaN equal a NaN of the same pattern and tells 0.0 from -0.0; == would
    // do the opposite in both cases.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const Gamma a{0.2, -0.1};
const Gamma b{0.4, 0.3};
const Gamma c{-0.5, 0.25};
// The value of a repeated frequency's second point, which must not be read. It lies far from c, so
// that a wrong pick, even at half weight, exceeds the tolerance.
const Gamma later{0.9, -0.9};

struct AlongCase {
    std::string name;
    Sweep reference;
    touchstone::SweepPoints curve; // file order; only the frequencies count
    // The resistance in ohms that the readings are to be taken against; it may differ from the
    // reference's own.
    double against;
    // Must be as long as `curve`, and in the same order.
    std::vector<std::optional<Gamma>> expected; // per curve point; none: no finite value
};

void PrintTo(const AlongCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadAlongTable : public testing::TestWithParam<AlongCase> {};

// Worked out by hand: the reference read at each of the curve's points.
TEST_P(ReadAlongTable, ReadsTheReferenceAtEveryPointOfTheCurve)
{
    const AlongCase& c = GetParam();
    const rf::ReferenceSweep reference(c.reference);
    // The filler is finite, so a point that readAt leaves unwritten fails in either case: it is no
    // gap, and it is far from the expected values.
    std::vector<Gamma> out(c.curve.size(), Gamma(12345.0, 0.0));
    reference.readAt(c.curve.data(), c.curve.size(), c.against, out.data());
    ASSERT_EQ(c.expected.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        if (!c.expected[i]) {
            // One part that is not finite is enough for a gap: interpolating beside {nan, 0} may
            // leave the imaginary part finite.
            EXPECT_FALSE(std::isfinite(out[i].real()) && std::isfinite(out[i].imag())) << out[i];
            continue;
        }
        EXPECT_NEAR(out[i].real(), c.expected[i]->real(), 1e-12);
        EXPECT_NEAR(out[i].imag(), c.expected[i]->imag(), 1e-12);
    }
}

// 75-ohm reference: gamma 0 (75 ohm) at 7.0 and 0.2 (112.5 ohm) at 7.2.
// Against 50 ohm these are 0.2 and 62.5 / 162.5. Halfway it reads 0.1
// against 75 ohm, 275 / 3 ohm, which is 5 / 17 against 50, not the mean
// 0.2923 of the two: read first, then taken against 50 ohm.
const Sweep at75Ohms = sweepOf({{7.0, {0.0, 0.0}}, {7.2, {0.2, 0.0}}}, 75.0);
// 0.2 against 75 ohm is 75 * 1.2 / 0.8 = 112.5 ohm, and (112.5 - 50) / (112.5 + 50) gives this.
const double ohms112At50 = 62.5 / 162.5;
const double halfwayAt50 = 5.0 / 17.0;

// Gamma is the frequency over 1000, so a right reading anywhere in the span is known at once:
// 500.25 gives 0.50025. The last point is at count - 1, which puts 999.5 outside a sweep of 1000.
touchstone::SweepPoints linearSweep(std::size_t count)
{
    touchstone::SweepPoints points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({double(i), {double(i) / 1000.0, 0.0}});
    return points;
}

// Must stay below at75Ohms and the constants it uses, as globals of one file are initialised in
// the order of their definitions. Readings at a point give that point's value even beside a bad
// neighbour: with NaN at 14.1, both 14.05 and 14.15 are gaps, but 14.2 still reads b. In the row
// with an open, 7.1 reads 0.5 against 75 ohm, which is 225 ohm, so 175 / 275 against 50.
const std::vector<AlongCase> alongCases = {
    {"FrequenciesNotShared",
     sweepOf({{14.0, a}, {14.2, b}}),
     at({13.9, 14.0, 14.05, 14.1, 14.2, 14.3}),
     50.0,
     {std::nullopt, a, a + (b - a) * 0.25, (a + b) * 0.5, b, std::nullopt}},
    {"BothUnordered",
     sweepOf({{14.4, b}, {14.0, a}, {14.2, c}}),
     at({14.3, 14.1, 14.5, 13.0, 14.2}),
     50.0,
     {(c + b) * 0.5, (a + c) * 0.5, std::nullopt, std::nullopt, c}},
    {"RepeatedFrequencyTheFirstInTheFileCounts",
     sweepOf({{14.0, a}, {14.1, c}, {14.1, later}, {14.2, b}}),
     at({14.1, 14.15, 14.05}),
     50.0,
     {c, (c + b) * 0.5, (a + c) * 0.5}},
    {"RepeatedFrequencyInAnUnorderedFileStable",
     sweepOf({{14.2, b}, {14.1, c}, {14.0, a}, {14.1, later}}),
     at({14.15, 14.1, 14.05}),
     50.0,
     {(c + b) * 0.5, c, (a + c) * 0.5}},
    {"ReferenceOfOnePoint", sweepOf({{7.1, c}}), at({7.0, 7.1, 7.2, 7.1}), 50.0, {std::nullopt, c, std::nullopt, c}},
    {"ReferenceWithoutPoints", sweepOf({}), at({7.0, 7.1}), 50.0, {std::nullopt, std::nullopt}},
    {"CurvePointWithoutFrequency", sweepOf({{14.0, a}, {14.2, b}}), at({14.1, nan, 14.0}), 50.0,
     {(a + b) * 0.5, std::nullopt, a}},
    {"NotFiniteReferencePointSpreadsToItsNeighbours",
     sweepOf({{14.0, a}, {14.1, {nan, 0.0}}, {14.2, b}, {14.3, c}}),
     at({14.05, 14.1, 14.15, 14.2, 14.25}),
     50.0,
     {std::nullopt, std::nullopt, std::nullopt, b, (b + c) * 0.5}},
    {"BesideAPointAtAnInfiniteFrequency", sweepOf({{14.0, a}, {infinity, b}}), at({14.1, infinity, 13.0}), 50.0,
     {std::nullopt, b, std::nullopt}},
    {"AnotherReferenceResistanceReadThenTakenAgainstIt",
     at75Ohms,
     at({7.0, 7.1, 7.2}),
     50.0,
     {Gamma(0.2, 0.0), Gamma(halfwayAt50, 0.0), Gamma(ohms112At50, 0.0)}},
    // An open has no reflection against another resistance.
    {"OpenAgainstAnotherResistance", sweepOf({{7.0, {1.0, 0.0}}, {7.2, {0.0, 0.0}}}, 75.0), at({7.0, 7.1}), 50.0,
     {std::nullopt, Gamma((75.0 * 1.5 / 0.5 - 50.0) / (75.0 * 1.5 / 0.5 + 50.0), 0.0)}},
    {"ItsOwnResistanceAsRead", at75Ohms, at({7.1}), 75.0, {Gamma(0.1, 0.0)}},
    // The walk's long steps: three points spread over a thousand.
    {"CurveFarSparserThanTheReference",
     sweepOf(linearSweep(1000)),
     at({1.5, 500.25, 998.0, 999.5}),
     50.0,
     {Gamma(0.0015, 0.0), Gamma(0.50025, 0.0), Gamma(0.998, 0.0), std::nullopt}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sweeps, ReadAlongTable, testing::ValuesIn(alongCases),
                         [](const testing::TestParamInfo<AlongCase>& info) { return info.param.name; });

// A random unordered sweep with repeated frequencies, a point without one
// and gaps: every reading of the walk is the marker's, bit for bit, whole or
// a block at a time, against its own resistance or another.
TEST(ReferenceSweep, WalkReadsExactlyAsTheMarkers)
{
    std::mt19937 random(7);
    // Only 41 different frequencies for 3000 points, so each is repeated many times over and the
    // rule that the first in the file counts is put to work throughout.
    std::uniform_int_distribution<int> step(0, 40);
    std::uniform_real_distribution<double> part(-0.9, 0.9);
    touchstone::SweepPoints points;
    for (int i = 0; i < 3000; ++i)
        points.push_back({10.0 + 0.01 * step(random), {part(random), part(random)}});
    points[17].frequency = nan;
    const Sweep sweep = sweepOf(points);
    const rf::ReferenceSweep reference(sweep);
    const rf::ReflectionInterpolation marker(sweep.points);

    touchstone::SweepPoints curve;
    // Runs from 9.99 to 10.41 MHz, a little past the reference's 10.00 to 10.40 on both sides, so
    // that gaps occur at both ends. Most of these frequencies fall between reference points.
    for (int i = 0; i < 2000; ++i)
        curve.push_back({9.99 + 0.0001 * std::uniform_int_distribution<int>(0, 4200)(random), {}});
    curve[5].frequency = nan;

    for (const double against : {50.0, 75.0}) {
        SCOPED_TRACE(against);
        std::vector<Gamma> whole(curve.size());
        reference.readAt(curve.data(), curve.size(), against, whole.data());
        std::vector<Gamma> blocks(curve.size());
        // The 2000 points make six blocks of 300 and one of 200, which std::min cuts short. The
        // curve is unordered, so a block can start anywhere in the reference's span.
        for (std::size_t first = 0; first < curve.size(); first += 300)
            reference.readAt(curve.data() + first, std::min<std::size_t>(300, curve.size() - first), against,
                             blocks.data() + first);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            SCOPED_TRACE(i);
            // At 50 ohm, the sweep's own resistance, the plain interpolation must come back
            // untouched by any conversion. At 75 ohm the single reading of the same ReferenceSweep
            // is the yardstick.
            const std::optional<Gamma> expected = against == 50.0
                ? marker.at(curve[i].frequency)
                : reference.at(curve[i].frequency, against);
            // An empty answer stands for a quiet NaN in both parts. As the comparison is by bits,
            // readAt has to write just that NaN into its gaps.
            const Gamma value = expected.value_or(Gamma(nan, nan));
            EXPECT_TRUE(sameBits(whole[i].real(), value.real()) && sameBits(whole[i].imag(), value.imag()))
                << whole[i] << " against " << value;
            EXPECT_TRUE(sameBits(blocks[i].real(), whole[i].real()) && sameBits(blocks[i].imag(), whole[i].imag()));
        }
    }
}

TEST(ReferenceSweep, ReadsAlongACurveAgainstTheCurvesResistance)
{
    const rf::ReferenceSweep reference(at75Ohms);
    // The target of 50 ohm comes from the curve's own facts, not from an argument. The results
    // follow the curve's file order, and 6.0 lies below the reference's first point.
    const std::vector<Gamma> along = reference.readAlong(sweepOf(at({7.2, 7.0, 6.0}), 50.0));
    ASSERT_EQ(along.size(), 3u);
    EXPECT_NEAR(along[0].real(), ohms112At50, 1e-15);
    EXPECT_NEAR(along[1].real(), 0.2, 1e-15);
    EXPECT_TRUE(std::isnan(along[2].real()));
    // The marker reading at another resistance, at a point and between two.
    EXPECT_NEAR(reference.at(7.1, 50.0)->real(), halfwayAt50, 1e-15);
    // 7.3 is past the last reference point at 7.2; nothing is extrapolated.
    EXPECT_FALSE(reference.at(7.3, 50.0));
}

// `gamma` is given against `from` ohms and wanted against `to` ohms; no expected value means that
// the conversion must refuse.
struct RereferenceCase {
    std::string name;
    Gamma gamma;
    double from;
    double to;
    std::optional<Gamma> expected;
};

void PrintTo(const RereferenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class RereferenceTable : public testing::TestWithParam<RereferenceCase> {};

TEST_P(RereferenceTable, TakesTheLoadAgainstAnotherResistance)
{
    const RereferenceCase& c = GetParam();
    const std::optional<Gamma> actual = rf::rereferenced(c.gamma, c.from, c.to);
    // Stops here on a mismatch, since the lines below dereference both optionals.
    ASSERT_EQ(actual.has_value(), c.expected.has_value()) << actual.value_or(Gamma());
    if (c.expected) {
        EXPECT_NEAR(actual->real(), c.expected->real(), 1e-14);
        EXPECT_NEAR(actual->imag(), c.expected->imag(), 1e-14);
    }
}

// With p = (from - to) / (from + to) the finite rows follow (G + p) / (1 + p G): from 50 to 75, p
// is -25 / 125 = -0.2, so a match becomes -0.2 and a short (-1 - 0.2) / (1 + 0.2) = -1. For an
// open the formula would give 1, yet the row expects no value, as an open has no finite impedance
// to convert.
const std::vector<RereferenceCase> rereferenceCases = {
    {"FiftyOhmsAgainst75", {0.0, 0.0}, 50.0, 75.0, Gamma(-0.2, 0.0)},
    {"SeventyFiveOhmsAgainst50", {0.0, 0.0}, 75.0, 50.0, Gamma(0.2, 0.0)},
    {"OpenHasNone", {1.0, 0.0}, 50.0, 75.0, std::nullopt},
    {"ShortStaysShort", {-1.0, 0.0}, 50.0, 75.0, Gamma(-1.0, 0.0)},
    // j50 ohm against 75: (j50 - 75) / (j50 + 75) = (-3125 + j7500) / 8125.
    {"ReactanceStaysOnTheRim", {0.0, 1.0}, 50.0, 75.0, Gamma(-3125.0 / 8125.0, 7500.0 / 8125.0)},
    // p = -0.2: the denominator 1 + p G vanishes at G = 5.
    {"PoleOutsideTheCircle", {5.0, 0.0}, 50.0, 75.0, std::nullopt},
    {"NotANumber", {nan, 0.0}, 50.0, 75.0, std::nullopt},
    {"Infinite", {infinity, 0.0}, 50.0, 75.0, std::nullopt},
    {"SameResistanceAsItIs", {0.3, -0.7}, 50.0, 50.0, Gamma(0.3, -0.7)},
};

INSTANTIATE_TEST_SUITE_P(Loads, RereferenceTable, testing::ValuesIn(rereferenceCases),
                         [](const testing::TestParamInfo<RereferenceCase>& info) { return info.param.name; });

TEST(Rereference, WholeSweepKeepsEveryPointInOrder)
{
    // Out of frequency order on purpose, with the pole (5) and an open (1) among the points.
    Sweep sweep = sweepOf({{7.2, {0.0, 0.0}}, {7.0, {5.0, 0.0}}, {7.1, {1.0, 0.0}}}, 50.0);
    sweep.facts.port = 2;
    const Sweep taken = rf::rereferenced(sweep, 75.0);
    // The new resistance must be recorded with the points, or a later reader would take the gammas
    // against the wrong one; the other facts, here the port, carry over.
    EXPECT_EQ(taken.facts.referenceResistance, 75.0);
    EXPECT_EQ(taken.facts.port, 2);
    ASSERT_EQ(taken.points.size(), 3u);
    EXPECT_EQ(taken.points[0].frequency, 7.2);
    EXPECT_NEAR(taken.points[0].gamma.real(), -0.2, 1e-15);
    EXPECT_EQ(taken.points[1].frequency, 7.0);
    // Points without a value become NaN and are not dropped, so indices still agree with the
    // original sweep.
    EXPECT_TRUE(std::isnan(taken.points[1].gamma.real()));
    EXPECT_TRUE(std::isnan(taken.points[2].gamma.real()));
}

} // namespace
