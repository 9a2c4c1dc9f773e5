/*
 * Checks how the option line, the one that starts with "#", steers the reading of data into points
 * of frequency and VSWR. One table writes a known reflection in many units, formats and parameters
 * and expects the same point from nearly all of them. Further tests cover data above the option
 * line and the defaults without one. A second table holds option lines that must stop the reading
 * with an Error quoting the line and giving the reason.
 */
#include "reader_test_support.h"

#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touchstone {
namespace {

using testing::readPoints;
using namespace std::string_literals;

// The UTF-8 bytes of the single character "…", which messages put where they cut a long text.
const std::string ellipsis = "\xE2\x80\xA6";

struct OptionCase {
    std::string name;
    std::string text;
    double frequency; // MHz
    double vswr;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionLineTest : public ::testing::TestWithParam<OptionCase> {};

// Every row describes a reflection of magnitude 0.5 (VSWR 3) at 14 MHz in
// another unit, format or parameter.
TEST_P(OptionLineTest, ConvertsDataAsTheOptionLineSays)
{
    const std::vector<VswrPoint> points = readPoints(GetParam().text);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].frequency, GetParam().frequency);
    // Angles and decibels go through rounded functions, so the result may miss the exact value by
    // a few last digits.
    EXPECT_NEAR(points[0].vswr, GetParam().vswr, 1e-12);
}

std::string optionCaseName(const ::testing::TestParamInfo<OptionCase>& info)
{
    return info.param.name;
}

// The unit scales the frequency column alone: 0.014 GHz and 14000 kHz are both 14 MHz.
INSTANTIATE_TEST_SUITE_P(
    Units, OptionLineTest,
    ::testing::Values(OptionCase{"Hertz", "# Hz S RI R 50\n14000000 0.5 0", 14.0, 3.0},
                      OptionCase{"Kilohertz", "# KHZ S RI\n14000 0.5 0", 14.0, 3.0},
                      OptionCase{"Megahertz", "# MHz S RI\n14 0.5 0", 14.0, 3.0},
                      OptionCase{"Gigahertz", "# GHz S RI\n0.014 0.5 0", 14.0, 3.0}),
    optionCaseName);

// Decibels are 20 times the decimal logarithm of the magnitude: -6.0206 dB is 0.5, so VSWR 3, and
// -20 dB is 0.1, so (1 + 0.1) / (1 - 0.1). An option line with nothing after "#" means GHz and
// magnitude with angle.
INSTANTIATE_TEST_SUITE_P(
    Formats, OptionLineTest,
    ::testing::Values(OptionCase{"MagnitudeAngle", "# MHz S MA\n14 0.5 90", 14.0, 3.0},
                      OptionCase{"MagnitudeNegativeAngle", "# MHz S MA\n14 0.5 -135", 14.0, 3.0},
                      OptionCase{"DecibelAngle", "# MHz S DB\n14 -6.020599913279624 180", 14.0, 3.0},
                      OptionCase{"DecibelMinus20", "# MHz S DB\n14 -20 30", 14.0, 1.1 / 0.9},
                      OptionCase{"DefaultsAreGigahertzMagnitudeAngle", "#\n0.014 0.5 45", 14.0, 3.0},
                      OptionCase{"AnyOrderAndCase", "# ri s mhz r 75\n14 0 0.5", 14.0, 3.0},
                      OptionCase{"TabsAndComment", "#\tMHz\tS  RI ! exported by the analyser\n14 0.5 0", 14.0, 3.0},
                      OptionCase{"HashGluedToWord", "#MHz S RI\n14 0.5 0", 14.0, 3.0}),
    optionCaseName);

// Version 1 files hold impedance already divided by R, so 3 gives the reflection (3 - 1) / (3 + 1)
// = 0.5 whatever R is. Version 2 files hold ohms or siemens: 150 / 50 is again 3, and 0.006667 *
// 50 is an admittance of 1/3, with the same magnitude 0.5. There [Reference] replaces R, before or
// after the option line, so 75 / 25 is 3 too.
INSTANTIATE_TEST_SUITE_P(
    Parameters, OptionLineTest,
    ::testing::Values(
        OptionCase{"ZVersion1IsNormalised", "# MHz Z RI R 75\n14 3 0", 14.0, 3.0},
        OptionCase{"ZVersion1MagnitudeAngle", "# MHz Z MA R 50\n14 0.3333333333333333 0", 14.0, 3.0},
        OptionCase{"YVersion1IsNormalised", "# MHz Y RI R 50\n14 0.3333333333333333 0", 14.0, 3.0},
        OptionCase{"ZVersion2DividedByR", "[Version] 2.0\n# MHz Z RI R 50\n14 150 0", 14.0, 3.0},
        OptionCase{"YVersion2TimesR", "[Version] 2.0\n# MHz Y RI R 50\n14 0.006666666666666667 0", 14.0, 3.0},
        OptionCase{"ReferenceOverridesR", "[Version] 2.0\n# MHz Z RI R 50\n[Reference] 25\n14 75 0", 14.0, 3.0},
        OptionCase{"ReferenceBeforeOptionLine", "[version] 2.0\n[REFERENCE] 25\n# MHz Z RI R 50\n14 75 0", 14.0, 3.0},
        OptionCase{"ReferenceWithoutNumberKeepsR", "[Version] 2.0\n# MHz Z RI R 50\n[Reference]\n14 150 0", 14.0,
                   3.0},
        OptionCase{"ReferenceIgnoredInVersion1", "# MHz Z RI R 50\n[Reference] 25\n14 3 0", 14.0, 3.0}),
    optionCaseName);

// Once an option line has been taken, later ones are not even examined: "# Hz H XX" would stop the
// reading if it came first.
INSTANTIATE_TEST_SUITE_P(
    WhichOptionLine, OptionLineTest,
    ::testing::Values(OptionCase{"LaterOptionLinesIgnored", "# MHz S RI\n# Hz S MA\n# Hz H XX\n14 0.5 0", 14.0, 3.0},
                      OptionCase{"CommentsBeforeOptionLine", "! header\n\n# MHz S RI\n14 0.5 0", 14.0, 3.0}),
    optionCaseName);

TEST(OptionLine, AppliesFromItsLineOn)
{
    // The first data line comes before the option line and is read in hertz as real and imaginary
    // parts; the last one is read in megahertz as magnitude and angle.
    const std::vector<VswrPoint> points = readPoints("14000000 0.5 0\n# MHz S MA\n14 0.5 90\n");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].frequency, 14.0);
    EXPECT_EQ(points[0].vswr, 3.0);
    EXPECT_EQ(points[1].frequency, 14.0);
    EXPECT_NEAR(points[1].vswr, 3.0, 1e-12);
}

// Hertz and real/imaginary named on the option line read exactly as without one.
TEST(OptionLine, HertzRealImaginaryIsBitExactWithNoOptionLine)
{
    const std::string data = "13900000 0.2 -0.1\n14000000 0.1 0.05\n14350000 -0.3 0.4\n";
    const std::vector<VswrPoint> plain = readPoints(data);
    const std::vector<VswrPoint> named = readPoints("# hz s ri r 50\n" + data);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(named.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Compared without a tolerance, so naming the defaults must not add a rounding step.
        EXPECT_EQ(named[i].frequency, plain[i].frequency);
        EXPECT_EQ(named[i].vswr, plain[i].vswr);
    }
}

// An option line that must be refused, and the reason the message gives after quoting it.
struct RejectedCase {
    std::string name;
    std::string optionLine;
    std::string reason;
    std::string shownLine = ""; // when the message cannot show the line as it is
};

void PrintTo(const RejectedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RejectedOptionLineTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedOptionLineTest, StopsWithAMessageQuotingTheLine)
{
    const RejectedCase& c = GetParam();
    std::vector<VswrPoint> points;
    try {
        ReadS1PPoints(TextLines::fromBytes("1e6 0 0\n  " + c.optionLine + "  \n2e6 0 0\n"), NumberFormat{},
                      [&](const VswrPoint& point) { points.push_back(point); });
        FAIL() << "no error";
    } catch (const Error& error) {
        const std::string shownLine = c.shownLine.empty() ? c.optionLine : c.shownLine;
        EXPECT_EQ(std::string(error.what()), "Unsupported option line \"" + shownLine + "\": " + c.reason);
        EXPECT_EQ(error.line(), 2u);
    }
    // The point above the option line was delivered before the error, and the line below it was
    // not read.
    EXPECT_EQ(points.size(), 1u);
}

std::string rejectedCaseName(const ::testing::TestParamInfo<RejectedCase>& info)
{
    return info.param.name;
}

// Control characters are shown as escapes, so the rows with a NUL, a tab or \x1B give the shown
// line separately. The s suffix keeps the NUL, where a plain literal would end. Line and word are
// each cut at 60 characters: "# Hz S RI R 50 " takes 15, which leaves room for 45 of the 100
// letters.
INSTANTIATE_TEST_SUITE_P(
    Rejected, RejectedOptionLineTest,
    ::testing::Values(
        RejectedCase{"HParameter", "# Hz H RI", "parameter H cannot be shown as VSWR, only S, Y and Z can"},
        RejectedCase{"GParameter", "# GHz g MA R 50", "parameter G cannot be shown as VSWR, only S, Y and Z can"},
        RejectedCase{"UnknownWord", "# Hz S RI R 50 TDR", "unknown word \"TDR\""},
        RejectedCase{"WordGluedToValue", "# Hz S RI R50", "unknown word \"R50\""},
        RejectedCase{"RWithoutValue", "# Hz S RI R", "R is not followed by a reference resistance"},
        RejectedCase{"RNotANumber", "# Hz S RI R fifty", "reference resistance \"fifty\" is not a positive number"},
        RejectedCase{"RNotPositive", "# Hz S RI R -50", "reference resistance \"-50\" is not a positive number"},
        RejectedCase{"NulInWord", "# Hz S\0 RI"s, "unknown word \"S\\0\"", "# Hz S\\0 RI"},
        RejectedCase{"TabShown", "# Hz\tS RI R\t1\x1b ! note",
                     "reference resistance \"1\\x1B\" is not a positive number",
                     "# Hz\\tS RI R\\t1\\x1B ! note"},
        RejectedCase{"LongLineAndWordCut", "# Hz S RI R 50 " + std::string(100, 'W'),
                     "unknown word \"" + std::string(60, 'W') + ellipsis + "\"",
                     "# Hz S RI R 50 " + std::string(45, 'W') + ellipsis}),
    rejectedCaseName);

} // namespace
} // namespace touchstone
