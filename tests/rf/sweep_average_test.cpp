#include "rf/sweep_average.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace rf {
namespace {

using touchstone::ReflectionPoint;
using touchstone::Sweep;
using Gamma = std::complex<double>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

Sweep sweepOf(touchstone::SweepPoints points, double referenceResistance = 50.0)
{
    Sweep sweep;
    sweep.points = std::move(points);
    sweep.facts.referenceResistance = referenceResistance;
    return sweep;
}

void expectPoints(const Sweep& average, const touchstone::SweepPoints& expected)
{
    ASSERT_EQ(average.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(average.points[i].frequency, expected[i].frequency);
        EXPECT_NEAR(average.points[i].gamma.real(), expected[i].gamma.real(), 1e-15);
        EXPECT_NEAR(average.points[i].gamma.imag(), expected[i].gamma.imag(), 1e-15);
    }
}

// The first sweep sets the frequencies, in its own order; the second reaches
// only 7.05 ... 7.25 and is read between its points there: j0.1 at 7.1,
// j0.3 at 7.2. A third at 75 ohm, gamma 0 throughout, is 0.2 against 50.
const Sweep first = sweepOf({{7.2, {0.3, 0.0}}, {7.0, {0.1, 0.0}}, {7.1, {0.2, 0.1}}, {7.3, {0.0, 0.0}}});
const Sweep shorter = sweepOf({{7.05, {0.0, 0.0}}, {7.25, {0.0, 0.4}}});
const Sweep at75 = sweepOf({{7.0, {0.0, 0.0}}, {7.3, {0.0, 0.0}}}, 75.0);

TEST(SweepAverage, MeanAtTheFirstSweepsFrequenciesOnlyWhereEveryOneReaches)
{
    expectPoints(averageOfSweeps({&first, &shorter}), {{7.2, {0.15, 0.15}}, {7.1, {0.1, 0.1}}});
}

TEST(SweepAverage, OthersTakenAgainstTheFirstsResistance)
{
    const Sweep average = averageOfSweeps({&first, &shorter, &at75});
    EXPECT_EQ(average.facts.referenceResistance, 50.0);
    expectPoints(average, {{7.2, {0.5 / 3.0, 0.1}}, {7.1, {0.4 / 3.0, 0.2 / 3.0}}});
    // The other way round the result is against 75 ohm, where the first's
    // 0.1 at 7.0 is (0.1 - 0.2) / (1 - 0.2 * 0.1) and its match at 7.3 is -0.2.
    const Sweep against75 = averageOfSweeps({&at75, &first});
    EXPECT_EQ(against75.facts.referenceResistance, 75.0);
    ASSERT_EQ(against75.points.size(), 2u);
    EXPECT_NEAR(against75.points[0].gamma.real(), (0.0 + (0.1 - 0.2) / (1.0 - 0.2 * 0.1)) / 2.0, 1e-15);
    EXPECT_NEAR(against75.points[1].gamma.real(), (0.0 + (0.0 - 0.2) / (1.0 - 0.0)) / 2.0, 1e-15);
}

TEST(SweepAverage, PointsWithoutAFiniteValueAreLeftOut)
{
    const Sweep holes = sweepOf({{7.0, {0.1, 0.0}}, {7.1, {nan, 0.0}}, {7.2, {0.3, 0.0}}, {nan, {0.0, 0.0}}});
    const Sweep plain = sweepOf({{7.0, {0.3, 0.0}}, {7.15, {0.5, 0.0}}, {7.2, {0.1, 0.0}}});
    // The first's own hole at 7.1 and its point without a frequency are left
    // out; the other way round the hole leaves nothing to read at 7.15.
    expectPoints(averageOfSweeps({&holes, &plain}), {{7.0, {0.2, 0.0}}, {7.2, {0.2, 0.0}}});
    expectPoints(averageOfSweeps({&plain, &holes}), {{7.0, {0.2, 0.0}}, {7.2, {0.2, 0.0}}});
}

TEST(SweepAverage, OneSweepIsItselfAndNoneIsEmpty)
{
    const Sweep average = averageOfSweeps({&first});
    expectPoints(average, first.points);
    EXPECT_EQ(average.facts.ports, 1);
    EXPECT_EQ(average.facts.port, 1);
    EXPECT_TRUE(averageOfSweeps({}).points.empty());
    const Sweep empty = sweepOf({});
    EXPECT_TRUE(averageOfSweeps({&empty, &first}).points.empty());
    EXPECT_TRUE(averageOfSweeps({&first, &empty}).points.empty());
}

} // namespace
} // namespace rf
