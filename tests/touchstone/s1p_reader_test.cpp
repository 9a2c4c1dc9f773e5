/*
 * Pins down what ReadS1PPoints does with each kind of line: hand over a point, skip the line, or
 * stop with an Error. Tables of small texts cover the rules and the error messages, and a
 * pseudo-random sweep compares the reader with the plain formula in referencePoint. Results are
 * compared exactly, without tolerance, so a change in the order of the arithmetic can fail these
 * tests. Two further tests cover the timing of the callback and a decimal comma.
 */
#include "reader_test_support.h"

#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace touchstone {
namespace {

using testing::readPoints;
using testing::referencePoint;

using namespace std::string_literals;

constexpr double inf = std::numeric_limits<double>::infinity();

// An empty list of points means that the text is skipped without an error, which is different from
// the bad lines in ErrorCase.
struct LineCase {
    std::string name;
    std::string text;
    std::vector<VswrPoint> points;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineRulesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRulesTest, HandsOverTheAcceptedPoints)
{
    const std::vector<VswrPoint> points = readPoints(GetParam().text);
    const std::vector<VswrPoint>& expected = GetParam().points;
    // Must be fatal, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Exact equality also holds for the infinite frequency, but could never hold for NaN,
        // which therefore has a test of its own.
        EXPECT_EQ(points[i].frequency, expected[i].frequency) << "point " << i;
        EXPECT_EQ(points[i].vswr, expected[i].vswr) << "point " << i;
    }
}

std::string lineCaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.name;
}

// Throws when the plain formula would skip the point, so that a wrong table entry cannot pass as
// an expected value of zeros.
VswrPoint reference(double hertz, double re, double im)
{
    VswrPoint point{};
    if (!referencePoint(hertz, re, im, point))
        throw std::logic_error("the reference skips this point");
    return point;
}

// The magnitude is sqrt(0.05), about 0.2236, so the VSWR is about 1.2236 / 0.7764 = 1.576, at 14
// MHz.
const VswrPoint point14 = reference(14e6, 0.2, -0.1);

// Without an option line the frequency is read as hertz and handed over in megahertz. The limit of
// 20 is inclusive and lies at a magnitude of 19/21 = 0.90476...: 0.9 gives 19, 0.91 gives about
// 21.2, and the two 16-digit values sit on either side of the edge. A line needs three fields, and
// later ones are ignored. A stray quote joins the fields after it, which leaves two and skips the
// line.
INSTANTIATE_TEST_SUITE_P(
    DataLines, LineRulesTest,
    ::testing::Values(
        LineCase{"FrequencyAndVswr", "14E6 0.2 -0.1", {point14}},
        LineCase{"MatchedLoadIsVswrOne", "14E6 0 0", {{14.0, 1.0}}},
        LineCase{"MagnitudeOneSkipped", "14E6 1 0", {}},
        LineCase{"MagnitudeAboveOneSkipped", "14E6 1.2 0", {}},
        LineCase{"Vswr21Skipped", "14E6 0.91 0", {}},
        LineCase{"Vswr19Accepted", "14E6 0.9 0", {reference(14e6, 0.9, 0)}},
        LineCase{"VswrExactly20Accepted", "14E6 0.9047619047619048 0", {{14.0, 20.0}}},
        LineCase{"VswrJustAbove20Skipped", "14E6 0.9047619047619049 0", {}},
        LineCase{"TwoFieldsSkipped", "14E6 0.2", {}},
        LineCase{"TwoPortLine", "14E6 0.2 -0.1 0.9 0 0.9 0 0.5 0.5", {point14}},
        LineCase{"TrailingComment", "14E6 0.2 -0.1 ! S11 at the band edge", {point14}},
        LineCase{"StrayQuoteMergesFields", "14E6 \"0.2 -0.1", {}},
        LineCase{"QuoteAfterThirdField", "14E6 0.2 -0.1 'x", {point14}},
        LineCase{"TrimsBothEnds", "\x01\v 14E6\t0.2\t-0.1 \x1f", {point14}},
        LineCase{"InfinitePartSkipped", "14E6 inf 0\n14E6 -INF inf", {}},
        LineCase{"InfiniteFrequencyPasses", "-inf 0 0", {{-inf, 1.0}}},
        LineCase{"UnderflowReadsAsZero", "14E6 1e-400 0", {{14.0, 1.0}}},
        LineCase{"FileOrderKept", "3e6 0 0\n1e6 0 0\n1e6 0 0", {{3.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}}}),
    lineCaseName);

// The indented "#" line has enough words to pass for data. It would raise an error if its leading
// blanks were not trimmed before its first character is examined.
INSTANTIATE_TEST_SUITE_P(
    SkippedLines, LineRulesTest,
    ::testing::Values(LineCase{"CommentsOptionsAndBlanks",
                               "! comment\n# Hz S RI R 50\n\n   \t\n14E6 0.2 -0.1\n! again\n   # later option line\n",
                               {point14}},
                      LineCase{"KeywordLines",
                               "[Version] 2.0\n[Number of Ports] 1\n[Network Data]\n14E6 0.2 -0.1\n[End]",
                               {point14}},
                      LineCase{"NoLines", "", {}}),
    lineCaseName);

// The frequency plays no part in the magnitude, so NaN passes through here, while NaN in the real
// or imaginary part is an error.
TEST(LineRules, NotANumberFrequencyPasses)
{
    const std::vector<VswrPoint> points = readPoints("nan 0 0");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(std::isnan(points[0].frequency));
    EXPECT_EQ(points[0].vswr, 1.0);
}

// The no-option-line path must agree bit for bit with the plain computation.
TEST(LineRules, AgreesBitForBitWithThePlainComputation)
{
    std::string text;
    std::vector<VswrPoint> expected;
    // A fixed seed makes runs repeatable with the same C library; the sequence itself may differ
    // between libraries.
    std::srand(7);
    for (int i = 0; i < 5000; ++i) {
        const double hertz = std::rand() * 1234.5678901;
        const double re = (std::rand() / double(RAND_MAX)) * 2.0 - 1.0;
        const double im = (std::rand() / double(RAND_MAX)) * 2.0 - 1.0;
        char line[128];
        // Three notations, fixed, shortest with 17 digits and exponent, take the number parser
        // through different paths.
        std::snprintf(line, sizeof line, "%.10f %.17g %.10e\n", hertz, re, im);
        text += line;
        // The reference reads the printed text back, so both see the same numbers.
        double parsedHertz = 0, parsedRe = 0, parsedIm = 0;
        ASSERT_EQ(std::sscanf(line, "%lf %lf %lf", &parsedHertz, &parsedRe, &parsedIm), 3);
        VswrPoint point{};
        if (referencePoint(parsedHertz, parsedRe, parsedIm, point))
            expected.push_back(point);
    }
    const std::vector<VswrPoint> points = readPoints(text);
    ASSERT_EQ(points.size(), expected.size());
    // Keeps the comparison from passing on almost no data. Both parts lie between -1 and 1, and
    // magnitudes up to 19/21 cover about 64% of that square, so some 3200 of the 5000 lines should
    // be accepted.
    ASSERT_GT(points.size(), 1000u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(points[i].frequency, expected[i].frequency) << i;
        ASSERT_EQ(points[i].vswr, expected[i].vswr) << i;
    }
}

// The format holds the decimal separator and then the thousands separator. The message is compared
// in full, and the line counts from 1.
struct ErrorCase {
    std::string name;
    std::string text;
    NumberFormat format;
    std::string message;
    std::size_t pointsBefore;
    std::size_t line;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Points before the bad line stay handed over; nothing after it is read; the
// error knows its line.
TEST_P(ReaderErrorTest, StopsAtTheBadLine)
{
    const ErrorCase& c = GetParam();
    std::vector<VswrPoint> points;
    try {
        ReadS1PPoints(TextLines::fromBytes(c.text), c.format,
                      [&](const VswrPoint& point) { points.push_back(point); });
        // Leaves the test function at once, so the point count below is checked only after an
        // Error was caught.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.line(), c.line);
    }
    EXPECT_EQ(points.size(), c.pointsBefore);
}

std::string errorCaseName(const ::testing::TestParamInfo<ErrorCase>& info)
{
    return info.param.name;
}

// Puts the bad line third, with two points handed over before it.
const std::string twoGoodLines = "1e6 0 0\n2e6 0.5 0\n";
// Begins with the newline that ends the bad line. Its own point would raise the count to three if
// reading went on after the error.
const std::string lineAfter = "\n3e6 0 0\n";
const std::string ellipsis = "\xE2\x80\xA6";

// Text that is no number is quoted in the message, while NaN and overflow have fixed messages. All
// three fields are parsed before any arithmetic, so "1e6 nan x" complains about "x" and not about
// the NaN. The field of 256 characters would be 1e255, which fits a double, so it is refused for
// its length. In LinesCountedAsSplit, CRLF, a lone CR and a lone LF each end one line: comment,
// blank, options, point, blank, and then the bad line as the sixth.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReaderErrorTest,
    ::testing::Values(
        ErrorCase{"BadFrequency", twoGoodLines + "abc 0 0" + lineAfter, {}, "\"abc\" is an invalid float", 2, 3},
        ErrorCase{"FirstBadFieldNamed", "14E6 x y", {}, "\"x\" is an invalid float", 0, 1},
        ErrorCase{"BadImaginaryPart", twoGoodLines + "1e6 0 0.1.2" + lineAfter, {}, "\"0.1.2\" is an invalid float",
                  2, 3},
        ErrorCase{"GluedComment", twoGoodLines + "14E6 0.2 -0.1!comment" + lineAfter, {},
                  "\"-0.1!comment\" is an invalid float", 2, 3},
        ErrorCase{"QuotedField", "14E6 \"0.2 -0.1\" 0", {}, "\"\"0.2 -0.1\"\" is an invalid float", 0, 1},
        ErrorCase{"ThousandsSeparator", "14E6 0,2 0", {'.', ','}, "\"0,2\" is an invalid float", 0, 1},
        ErrorCase{"NotANumberRealPart", twoGoodLines + "1e6 nan 0" + lineAfter, {}, "Invalid floating point operation",
                  2, 3},
        ErrorCase{"NotANumberImaginaryPart", "1e6 0 -NaN", {}, "Invalid floating point operation", 0, 1},
        ErrorCase{"TooLarge", twoGoodLines + "1e400 0 0" + lineAfter, {}, "Floating point overflow", 2, 3},
        ErrorCase{"TooLargeImaginaryPart", "1e6 0 -1e999", {}, "Floating point overflow", 0, 1},
        ErrorCase{"DeleteIsNotTrimmed", "14E6 0.2 -0.1\x7f", {}, "\"-0.1\\x7F\" is an invalid float", 0, 1},
        ErrorCase{"ByteOrderMarkMidFileShown", twoGoodLines + "\xEF\xBB\xBF" "3e6 0 0" + lineAfter, {},
                  "\"\\uFEFF3e6\" is an invalid float", 2, 3},
        ErrorCase{"NulKeepsTheWholeMessage", "14000000\0.5 0.2 0"s, {}, "\"14000000\\0.5\" is an invalid float", 0, 1},
        ErrorCase{"FieldOver255Characters", "1" + std::string(255, '0') + " 0 0", {},
                  "\"1" + std::string(59, '0') + ellipsis + "\" is an invalid float", 0, 1},
        ErrorCase{"MegabyteField", twoGoodLines + "1e6 " + std::string(1 << 20, '9') + "x 0" + lineAfter, {},
                  "\"" + std::string(60, '9') + ellipsis + "\" is an invalid float", 2, 3},
        ErrorCase{"MinusAsThousandsSeparator", "14E6 0.2 -0.1", {'.', '-'}, "\"-0.1\" is an invalid float", 0, 1},
        ErrorCase{"BadFieldBeforeNotANumber", "1e6 nan x", {}, "\"x\" is an invalid float", 0, 1},
        ErrorCase{"LinesCountedAsSplit", "! c\r\n\r\n# Hz S RI R 50\r1e6 0 0\n\r\n1e6 x 0\n", {},
                  "\"x\" is an invalid float", 1, 6}),
    errorCaseName);

TEST(ReadS1PPoints, HandsEachPointOverBeforeReadingTheNextLine)
{
    // Unrelated to Error, so the type that comes out tells whether the callback or the reader
    // threw.
    struct Stop {};
    int handedOver = 0;
    // If the reader looked ahead, the bad second line would raise Error before the callback ran,
    // and Stop would never be thrown.
    EXPECT_THROW(ReadS1PPoints(TextLines::fromBytes("1e6 0 0\nnot a number\n"), NumberFormat{},
                               [&](const VswrPoint&) {
                                   ++handedOver;
                                   throw Stop{};
                               }),
                 Stop);
    EXPECT_EQ(handedOver, 1);
}

// With a comma as decimal separator a point is still accepted, and both spellings must give
// exactly the same VSWR.
TEST(ReadS1PPoints, DecimalCommaLocaleReadsBothPoints)
{
    const std::vector<VswrPoint> points = readPoints("14E6 0,2 -0,1\n14E6 0.2 -0.1\n", NumberFormat{',', ' '});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].vswr, point14.vswr);
    EXPECT_EQ(points[1].vswr, point14.vswr);
}

} // namespace
} // namespace touchstone
