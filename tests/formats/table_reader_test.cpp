/*
 * Reads small text tables, given as strings, and checks the points, error message and error line
 * that come back. Two tests make random tables and read each one plainly and again under plans of
 * several threads and small pieces, asking for the same outcome. The parameterized test runs
 * hand-written tables, each with its layout, through one body. The last tests cover a requested
 * stop, a table read without a layout, and a request for the second port.
 */
#include "format_test_support.h"

#include "formats/table_layout.h"
#include "formats/table_reader.h"
#include "touchstone/read_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace formats {
namespace {

using testing::Outcome;
using testing::readBytes;

// Compares bytes, not numbers, so a difference in the last bit counts, and so does 0.0 against
// -0.0. The empty check keeps memcmp from getting the null pointer that an empty vector may
// return.
bool samePoints(const Outcome& a, const Outcome& b)
{
    const auto& x = a.sweep.points;
    const auto& y = b.sweep.points;
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0);
}

touchstone::ReadingPlan smallPieces(unsigned threads, std::uint64_t pieceSize)
{
    touchstone::ReadingPlan plan;
    plan.threads = threads;
    plan.pieceSize = pieceSize;
    plan.smallestShared = 0;
    return plan;
}

// Rows with every kind of line end, blank and comment lines among them, and
// numbers that take the slow path now and then.
std::string mixedTable(char separator, std::size_t rows, std::uint32_t seed)
{
    // The C++ standard fixes this generator's sequence, and each draw stands in a statement of its
    // own, so a seed gives the same text everywhere.
    std::mt19937 random(seed);
    const char* ends[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"};
    std::string text = std::string("Freq") + separator + "R" + separator + "X\n";
    for (std::size_t i = 0; i < rows; ++i) {
        if (random() % 17 == 0)
            text += "# a note\n";
        const std::string point = separator == ';' ? "," : ".";
        // The digits after the point are not padded: row 9 gives 14.9 and row 10 gives 14.10, so
        // the frequencies are not in ascending order.
        text += std::to_string(14 + i / 1000) + point + std::to_string(i % 1000) + separator;
        // Either 50, written with a sign, an exponent and blanks around it, or 49.5. When blanks
        // also separate, the extra ones must not make empty columns.
        text += (random() % 5 == 0 ? " +5e1 " : "49" + point + "5") + std::string(1, separator);
        text += random() % 7 == 0 ? "\"-3\"" : "2" + point + "25";
        text += ends[random() % 5];
    }
    return text;
}

TEST(ThreadedTable, GivesThePointsOfOneThread)
{
    const TableLayout layout = parseTableLayout("f=1:MHz,r=2,x=3");
    for (const char separator : {',', ';', '\t', ' '}) {
        const std::string text = mixedTable(separator, 400, std::uint32_t(separator));
        const Outcome alone = readBytes(text, "t.csv", layout);
        ASSERT_EQ(alone.error, "");
        ASSERT_EQ(alone.sweep.points.size(), 400u);
        for (const std::uint64_t pieceSize : {1, 7, 64, 1000}) {
            SCOPED_TRACE(std::string("separator '") + separator + "', pieces of " + std::to_string(pieceSize));
            const Outcome threaded = readBytes(text, "t.csv", layout, smallPieces(3, pieceSize));
            EXPECT_EQ(threaded.error, "");
            EXPECT_TRUE(samePoints(alone, threaded));
        }
    }
}

TEST(ThreadedTable, StopsAtTheSameBadLine)
{
    const TableLayout layout = parseTableLayout("f=1:MHz,r=2,x=3");
    std::string text = mixedTable(',', 300, 7);
    // The second table brings its own "Freq,R,X" line, which is no row either, so a thread working
    // further on can meet trouble of its own. The earlier "0x" line must still be the one
    // reported.
    text += "15.5,50,0x\r\n" + mixedTable(',', 50, 8);
    const Outcome alone = readBytes(text, "t.csv", layout);
    EXPECT_EQ(alone.error, "\"0x\" is an invalid float");
    // Notes and blank lines are drawn at random, so only a bound is known: the header and 300 rows
    // put the bad line at 302 or later.
    ASSERT_GT(alone.errorLine, 300u);
    for (const std::uint64_t pieceSize : {3, 50, 4096}) {
        const Outcome threaded = readBytes(text, "t.csv", layout, smallPieces(4, pieceSize));
        EXPECT_EQ(threaded.error, alone.error);
        EXPECT_EQ(threaded.errorLine, alone.errorLine) << "pieces of " << pieceSize;
        EXPECT_TRUE(samePoints(alone, threaded));
    }
}

struct RowCase {
    const char* why;
    std::string layout;
    std::string text;
    touchstone::SweepPoints points;
    std::string error = "";
    std::size_t errorLine = 0;
};

// Google Test finds this overload through the argument's namespace, so it has to stay beside
// RowCase. Without it a failing case would be named by its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.why;
}

class TableRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(TableRowTest, ReadsRowsByTheLayout)
{
    const RowCase& c = GetParam();
    const Outcome outcome = readBytes(c.text, "t.txt", parseTableLayout(c.layout));
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
    ASSERT_EQ(outcome.sweep.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(outcome.sweep.points[i].frequency, c.points[i].frequency);
        // Some reflections are computed, so rounding is allowed for: 150 ohms against a reference
        // of 75 gives (150 - 75) / (150 + 75) = 1/3.
        EXPECT_NEAR(outcome.sweep.points[i].gamma.real(), c.points[i].gamma.real(), 1e-15);
        EXPECT_NEAR(outcome.sweep.points[i].gamma.imag(), c.points[i].gamma.imag(), 1e-15);
    }
}

using P = touchstone::ReflectionPoint;

INSTANTIATE_TEST_SUITE_P(
    Rows, TableRowTest,
    ::testing::Values(
        RowCase{"two header lines passed over", "f=2:kHz,re=3,im=1", "Model X\nim,f,re\n0.5,14000,0.25\n",
                {P{14.0, {0.25, 0.5}}}},
        RowCase{"skip=N reads every line after N", "f=1,re=2,im=3,skip=1", "head\nfoot,0,0\n", {},
                "\"foot\" is an invalid float", 2},
        RowCase{"a typo in the first row is no header", "f=1,re=2,im=3", "f,re,im\n14.0x,0,0\n", {},
                "\"14.0x\" is an invalid float", 2},
        RowCase{"no row at all", "f=2,re=3,im=4", "\n# note\nA,B,C,D\nE,F,G,H\n", {},
                "No frequency column found: no line has a number in column 2", 3},
        RowCase{"quoted fields, as spreadsheets write them", "f=1,re=2,im=3", "\"f\",\"re\",\"im\"\n\"7.1\", \"0.5\" ,\"-0.5\"\n",
                {P{7.1, {0.5, -0.5}}}},
        RowCase{"decimal commas where the comma does not separate", "f=1:GHz,re=2,im=3", "1,5;0,25;-0,5\n",
                {P{1500.0, {0.25, -0.5}}}},
        RowCase{"tabs keep empty columns", "f=1,re=3,im=4,sep=tab", "7\t\t0.5\t0.25\n", {P{7.0, {0.5, 0.25}}}},
        RowCase{"another reference", "f=1,r=2,x=3,z0=75", "7,75,0\n7.1,150,0\n",
                {P{7.0, {0.0, 0.0}}, P{7.1, {1.0 / 3.0, 0.0}}}},
        RowCase{"no number at all", "f=1,r=2,x=3", "7,nan,0\n", {}, "Invalid floating point operation", 1},
        RowCase{"a column missing", "f=1,swr=4", "1,2,3,4\n2,3,4\n", {P{1.0, {0.6, 0.0}}},
                "The line has 3 columns, but the table reads the SWR from column 4", 2},
        RowCase{"a column read empty", "f=1,re=2,im=3", "7,0.5,0.25\n7.1,,0.25\n", {P{7.0, {0.5, 0.25}}},
                "\"\" is an invalid float", 2},
        RowCase{"text after a number", "f=1,re=2,im=3", "7,0.5,0.25\n7.1,0.5 V,0.25\n", {P{7.0, {0.5, 0.25}}},
                "\"0.5 V\" is an invalid float", 2},
        RowCase{"blanks around the numbers", "f=1,re=2,im=3", " 7 , 0.5 ,\t-0.25 \n", {P{7.0, {0.5, -0.25}}}},
        RowCase{"a tab before the first field of a tab-separated row", "f=2,re=3,im=4,sep=tab",
                "\t1\t7\t0.5\t0.25\n", {P{7.0, {0.5, 0.25}}}},
        RowCase{"signs, exponents and missing digits", "f=1,re=2,im=3", "+7,5e-1,.25\n7.1,-.5E0,25.e-2\n",
                {P{7.0, {0.5, 0.25}}, P{7.1, {-0.5, 0.25}}}},
        RowCase{"comments whose later columns look like a row", "f=2,re=3,im=4", "1,7,0.5,0.25\n# 1,8,0,0\n! 1,9,0,0\n",
                {P{7.0, {0.5, 0.25}}}},
        RowCase{"columns past the last one read are not looked at", "f=3,re=1,im=2", "0.5,0.25,7,junk\n",
                {P{7.0, {0.5, 0.25}}}},
        RowCase{"a separator that can be part of a number", "f=1,re=2,im=3,sep=e", "7e2e3e4e5\n",
                {P{7.0, {2.0, 3.0}}}},
        RowCase{"a point as the separator", "f=1,re=2,im=3,sep=.", "7.5.25.1.2\n", {P{7.0, {5.0, 25.0}}}}));

TEST(TableReader, StopsWhenAsked)
{
    touchstone::ReadControl control;
    // Set before the reading starts, so the outcome does not hang on timing. The plan holds only a
    // pointer, so control has to outlive the reading.
    control.stopRequested = true;
    touchstone::ReadingPlan plan = smallPieces(2, 16);
    plan.control = &control;
    touchstone::SweepFacts facts;
    EXPECT_THROW(readTableReflections(touchstone::TextLines::fromBytes(mixedTable(',', 100, 1)),
                                      parseTableLayout("f=1,r=2,x=3"), {}, [](const touchstone::ReflectionPoint&) {},
                                      facts, plan),
                 touchstone::ReadStopped);
}

TEST(TableReader, AnUnknownTableNamesItsHeaderLine)
{
    const Outcome outcome = readBytes("\r\n# export\r\nFreq;SWR\r\n3,5;1,2\r\n", "x.csv");
    EXPECT_EQ(outcome.error, "No frequency column found: the columns of this table are not known");
    EXPECT_EQ(outcome.errorLine, 3u);
}

TEST(TableReader, HoldsS11Alone)
{
    // The third argument asks for port 2. The row itself is sound for this layout, so the port is
    // what must raise the error.
    touchstone::Sweep sweep;
    EXPECT_THROW(readAnySweep(touchstone::TextLines::fromBytes("7,50,0\n", "x.csv"), {}, 2, sweep, {},
                              parseTableLayout("f=1,r=2,x=3")),
                 touchstone::Error);
}

} // namespace
} // namespace formats
