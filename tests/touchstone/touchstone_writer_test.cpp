#include "touchstone/sweep_reader.h"
#include "touchstone/touchstone_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace touchstone {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

std::string written(const Sweep& sweep, const std::vector<std::string>& comments = {})
{
    std::string text;
    writeTouchstone(sweep, comments, [&text](std::string_view piece) { text += piece; });
    return text;
}

Sweep readBack(const std::string& text)
{
    Sweep sweep;
    readSweep(TextLines::fromBytes(text), NumberFormat{}, 1, sweep);
    return sweep;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

Sweep sweepOf(touchstone::SweepPoints points, double referenceResistance = 50.0)
{
    Sweep sweep;
    sweep.points = std::move(points);
    sweep.facts.referenceResistance = referenceResistance;
    return sweep;
}

TEST(TouchstoneWriter, WritesAOnePortFileInHertzAndRealImaginary)
{
    const Sweep sweep = sweepOf({{14.2, {0.5, -0.25}}, {7.1, {0.0, 1e-20}}}, 50.0);
    EXPECT_EQ(written(sweep, {"Average of 2: a.s1p, b.s1p"}),
              "! Average of 2: a.s1p, b.s1p\n# Hz S RI R 50\n14200000 0.5 -0.25\n7100000 0 1e-20\n");
}

// 128.353 MHz times a million is 128353000.00000001 as a double, but
// 128353000 reads back to the same MHz too.
TEST(TouchstoneWriter, FrequencyIsTheShortestHertzThatReadsBackToIt)
{
    EXPECT_EQ(written(sweepOf({{128.353, {0.0, 0.0}}})), "# Hz S RI R 50\n128353000 0 0\n");
}

// Every double read back as it was: odd frequencies, digits that need all
// seventeen, extremes and values that are not finite, in the file's order.
TEST(TouchstoneWriter, ReadsBackToTheSameDoubles)
{
    const Sweep sweep = sweepOf(
        {
            {7.0999999999999996, {1.0 / 3.0, -2.0 / 3.0}},
            {1e-7, {-0.0, 5e-324}},
            {123456.789, {0.1 + 0.2, 1e300}},
            {0.3, {-1.0, 0.0}},
            {14.000000000000002, {infinity, -infinity}},
            {1e300, {0.7, -1e-300}},
            {nan, {0.25, 0.5}},
            {-3.5, {2.5, -7.25}},
            {128.353, {0.0, 0.0}},
            {infinity, {0.0, 0.0}},
        },
        50.5);
    const Sweep back = readBack(written(sweep));
    EXPECT_EQ(back.facts.referenceResistance, 50.5);
    EXPECT_EQ(back.facts.ports, 1);
    ASSERT_EQ(back.points.size(), sweep.points.size());
    for (std::size_t i = 0; i < sweep.points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBits(back.points[i].frequency, sweep.points[i].frequency)) << back.points[i].frequency;
        EXPECT_TRUE(sameBits(back.points[i].gamma.real(), sweep.points[i].gamma.real()));
        EXPECT_TRUE(sameBits(back.points[i].gamma.imag(), sweep.points[i].gamma.imag()));
    }
}

// The reader refuses a reflection that is not a number, so such a point
// cannot be written.
TEST(TouchstoneWriter, PointWithoutANumberIsLeftOut)
{
    const Sweep sweep = sweepOf({{7.0, {0.1, 0.0}}, {7.1, {nan, 0.0}}, {7.2, {0.0, nan}}, {7.3, {0.3, 0.0}}});
    EXPECT_EQ(written(sweep), "# Hz S RI R 50\n7e+06 0.1 0\n7300000 0.3 0\n");
}

// Some computed MHz doubles lie between two hertz readings (a frequency read
// from a file never does): the nearest then.
TEST(TouchstoneWriter, FrequencyNoHertzReadsBackToComesBackNearest)
{
    const double megahertz = 469.64434245500007;
    const Sweep back = readBack(written(sweepOf({{megahertz, {0.0, 0.0}}})));
    ASSERT_EQ(back.points.size(), 1u);
    EXPECT_LE(std::abs(back.points[0].frequency - megahertz), std::nextafter(megahertz, infinity) - megahertz);
}

TEST(TouchstoneWriter, CommentStaysOneLine)
{
    EXPECT_EQ(written(sweepOf({}), {"two\nlines\r\n", ""}), "! two lines  \n! \n# Hz S RI R 50\n");
}

// A long sweep comes in pieces that make up the whole file, in order.
TEST(TouchstoneWriter, LongSweepComesInPieces)
{
    touchstone::SweepPoints points;
    for (int i = 0; i < 20000; ++i)
        points.push_back({(1000.0 + i) / 1000.0, {std::sin(i * 0.01), std::cos(i * 0.01) / 3.0}});
    const Sweep sweep = sweepOf(points);
    std::vector<std::string> pieces;
    writeTouchstone(sweep, {}, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    ASSERT_GT(pieces.size(), 2u);
    std::string whole;
    for (const std::string& piece : pieces) {
        EXPECT_LT(piece.size(), 70000u);
        whole += piece;
    }
    const Sweep back = readBack(whole);
    ASSERT_EQ(back.points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(back.points[i].frequency, points[i].frequency) << i;
        ASSERT_EQ(back.points[i].gamma, points[i].gamma) << i;
    }
}

} // namespace
} // namespace touchstone
