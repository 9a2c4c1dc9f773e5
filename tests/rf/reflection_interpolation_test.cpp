/*
 * Checks the reading of a reflection curve at any frequency, with straight lines between
 * neighbouring points. Each table case builds an interpolation from points in file order and asks
 * it once; a last test asks one object many times. The cases fix the rules that callers can build
 * on: neighbours are found by frequency and not by file order, the first of several points at one
 * frequency counts, and outside the span there is no value.
 */
#include "rf/reflection_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using touchstone::ReflectionPoint;
using Gamma = std::complex<double>;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// One curve, one question and its answer; no expected value means that the curve has none at that
// frequency.
struct InterpolationCase {
    std::string name;
    touchstone::SweepPoints points; // file order: MHz, gamma
    double frequency;
    std::optional<Gamma> expected;
};

void PrintTo(const InterpolationCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReflectionInterpolationTable : public testing::TestWithParam<InterpolationCase> {};

TEST_P(ReflectionInterpolationTable, ReadsTheCurveAtAFrequency)
{
    const InterpolationCase& c = GetParam();
    const rf::ReflectionInterpolation interpolation(c.points);
    const std::optional<Gamma> actual = interpolation.at(c.frequency);
    // Has to be an ASSERT: after a mismatch the comparison below would dereference an empty
    // optional.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_NEAR(actual->real(), c.expected->real(), 1e-12);
        EXPECT_NEAR(actual->imag(), c.expected->imag(), 1e-12);
    }
}

const Gamma a{0.2, -0.1};
const Gamma b{0.4, 0.3};
const Gamma c{-0.5, 0.25};
// Second value at a repeated frequency. Were it taken for c at 14.1, the reading at 14.15 would be
// 0.65 - j0.3 instead of -0.05 + j0.275.
const Gamma later{0.9, -0.9};

// In the unordered file, 14.3 lies halfway between 14.2 (c) and 14.4 (b), giving -0.05 + j0.275;
// the file's own neighbours 14.4 and 14.0 would give 0.35 + j0.2. A point whose frequency is NaN
// is skipped, so 14.0 and 14.2 become neighbours and 14.1 reads their mean. With an infinite upper
// neighbour no finite weight exists, hence no value.
const std::vector<InterpolationCase> interpolationCases = {
    {"HalfwayBetweenTwoPoints", {{14.0, a}, {14.2, b}}, 14.1, Gamma{0.3, 0.1}},
    // A quarter turn of the phase at constant |gamma| 1: real and imaginary
    // part each linear, not magnitude and angle (which would keep |gamma| 1).
    {"RealAndImaginaryPartEachLinear", {{10.0, {1.0, 0.0}}, {14.0, {0.0, 1.0}}}, 11.0, Gamma{0.75, 0.25}},
    {"AtAPointItsOwnValue", {{14.0, a}, {14.1, c}, {14.2, b}}, 14.1, c},
    {"AtTheFirstPoint", {{14.0, a}, {14.2, b}}, 14.0, a},
    {"AtTheLastPoint", {{14.0, a}, {14.2, b}}, 14.2, b},
    {"BelowTheFirstPoint", {{14.0, a}, {14.2, b}}, 13.999, std::nullopt},
    {"AboveTheLastPoint", {{14.0, a}, {14.2, b}}, 14.201, std::nullopt},
    // In file order 14.4 and 14.0 would enclose 14.3 as well.
    {"UnorderedFileBetweenNeighboursInFrequency", {{14.4, b}, {14.0, a}, {14.2, c}}, 14.3, (c + b) / 2.0},
    {"UnorderedFileAtAPoint", {{14.4, b}, {14.0, a}, {14.2, c}}, 14.2, c},
    {"DuplicateFrequencyAtItTheFirstInTheFile", {{14.0, a}, {14.1, c}, {14.1, later}, {14.2, b}}, 14.1, c},
    {"DuplicateFrequencyAsLowerNeighbourTheFirstInTheFile",
     {{14.0, a}, {14.1, c}, {14.1, later}, {14.2, b}},
     14.15,
     (c + b) / 2.0},
    {"DuplicateFrequencyAsUpperNeighbourTheFirstInTheFile",
     {{14.0, a}, {14.1, c}, {14.1, later}, {14.2, b}},
     14.05,
     (a + c) / 2.0},
    {"DuplicateFrequencyInAnUnorderedFile", {{14.2, b}, {14.1, c}, {14.0, a}, {14.1, later}}, 14.15, (c + b) / 2.0},
    {"SinglePointAtIt", {{7.1, c}}, 7.1, c},
    {"SinglePointBesideIt", {{7.1, c}}, 7.2, std::nullopt},
    {"NoPoint", {}, 7.1, std::nullopt},
    {"NotANumberFrequencyLeftOut", {{14.0, a}, {nan, later}, {14.2, b}}, 14.1, Gamma{0.3, 0.1}},
    {"OnlyNotANumberFrequencies", {{nan, a}, {nan, b}}, 14.1, std::nullopt},
    {"AskedAtNotANumber", {{14.0, a}, {14.2, b}}, nan, std::nullopt},
    {"BesideAPointAtAnInfiniteFrequency", {{14.0, a}, {infinity, b}}, 14.1, std::nullopt},
};

// Case names end up in the test names, where they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Curves, ReflectionInterpolationTable, testing::ValuesIn(interpolationCases),
                         [](const testing::TestParamInfo<InterpolationCase>& info) { return info.param.name; });

// A marker dragged along a curve reads one built interpolation many times.
TEST(ReflectionInterpolation, AnswersRepeatedQueriesInAnyOrder)
{
    // Gamma is the frequency less 14.0, listed out of order, so the expected reading follows from
    // the query alone.
    const touchstone::SweepPoints points = {{14.3, {0.3, 0.0}}, {14.0, {0.0, 0.0}}, {14.1, {0.1, 0.0}},
                                                 {14.2, {0.2, 0.0}}};
    const rf::ReflectionInterpolation interpolation(points);
    // The queries jump up and down and repeat 14.25, so an answer that depended on the previous
    // query would show.
    for (const double frequency : {14.25, 14.05, 14.3, 14.0, 14.15, 14.25}) {
        SCOPED_TRACE(frequency);
        const std::optional<Gamma> gamma = interpolation.at(frequency);
        ASSERT_TRUE(gamma);
        EXPECT_NEAR(gamma->real(), frequency - 14.0, 1e-12);
    }
}

} // namespace
