/*
 * Reads small texts with ReadS1PPoints and compares the tally it fills with expected counts,
 * whether reading reaches the end or stops with an Error. Each counted record has one of three
 * outcomes: its point is handed over, its VSWR is above the limit, or it reflects fully. The test
 * checks that these add up to the number of data lines.
 */
#include "touchstone/s1p_reader.h"
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <string>

namespace touchstone {
namespace {

struct TallyCase {
    std::string name;
    std::string text;
    // Counts records, not physical lines: a three-port record of 19 numbers spread over three
    // lines adds one.
    std::size_t dataLines;
    // For example, a magnitude of 0.95 gives 1.95 / 0.05 = 39, above the limit of 20.
    std::size_t aboveLargestVswr;
    // Magnitudes of 1 or more, infinite ones included, for which the VSWR formula gives no usable
    // value.
    std::size_t fullReflection;
    // Counted from 1; zero means that reading reached the end.
    std::size_t stoppedAtLine;
    std::size_t points;
};

void PrintTo(const TallyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadTallyTest : public ::testing::TestWithParam<TallyCase> {};

// The tally counts what the reading did, up to the end or the bad line, and
// agrees with the points handed over.
TEST_P(ReadTallyTest, CountsDataLinesAndPointsLeftOut)
{
    const TallyCase& c = GetParam();
    ReadTally tally;
    tally.dataLines = 99; // whatever it held before
    std::size_t points = 0;
    // The tally must be valid after a throw too, so Error is swallowed and the checks below still
    // run. Any other exception fails the test.
    try {
        ReadS1PPoints(TextLines::fromBytes(c.text), NumberFormat{}, [&](const VswrPoint&) { ++points; }, &tally);
    } catch (const Error&) {
    }
    EXPECT_EQ(tally.dataLines, c.dataLines);
    EXPECT_EQ(tally.aboveLargestVswr, c.aboveLargestVswr);
    EXPECT_EQ(tally.fullReflection, c.fullReflection);
    EXPECT_EQ(tally.stoppedAtLine, c.stoppedAtLine);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(tally.dataLines, points + tally.aboveLargestVswr + tally.fullReflection);
}

std::string tallyCaseName(const ::testing::TestParamInfo<TallyCase>& info)
{
    return info.param.name;
}

// In ShortedImpedance, 0 gives a reflection of -1 and counts as full, while 1 is relative to the
// reference resistance and so a match. In UpToTheBadLine the failing third line is not itself
// counted.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadTallyTest,
    ::testing::Values(
        TallyCase{"NoLines", "", 0, 0, 0, 0, 0},
        TallyCase{"CommaSeparatedValues", "freq,re,im\n14000000,0.2,-0.1\n14100000,0.2,-0.1\n", 0, 0, 0, 0, 0},
        TallyCase{"CommentsOptionsAndShortLines", "! sweep\n# Hz S RI R 50\n14E6 0.2\n[Version] 2.0\n", 0, 0, 0, 0, 0},
        TallyCase{"EveryReasonOnce", "14E6 0.2 -0.1\n14E6 0.95 0\n14E6 1 0\n", 3, 1, 1, 0, 1},
        TallyCase{"NoNumberMagnitude", "14E6 inf 0\n14E6 -INF inf\n", 2, 0, 2, 0, 0},
        TallyCase{"SplitFieldsCountToo", "14E6 0.2 -0.1 'x\n14E6 0.99 0 'y\n", 2, 1, 0, 0, 1},
        TallyCase{"ShortedImpedance", "# Hz Z RI\n14E6 0 0\n14E6 1 0\n", 2, 0, 1, 0, 1},
        TallyCase{"BadFirstLine", "14E6 x 0\n14E6 0 0\n", 0, 0, 0, 1, 0},
        TallyCase{"UpToTheBadLine", "1e6 0 0\n2e6 0.95 0\n3e6 x 0\n4e6 0 0\n", 2, 1, 0, 3, 1},
        TallyCase{"RecordsSpanningLinesCountOnce",
                  "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 3\n"
                  "14 0.2 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
                  "15 1 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n",
                  2, 0, 1, 0, 1},
        TallyCase{"RecordCutOffByTheEnd", "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n14 0.2 0 0 0\n",
                  0, 0, 0, 4, 0}),
    tallyCaseName);

} // namespace
} // namespace touchstone
