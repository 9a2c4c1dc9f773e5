/*
 * Follows typed text on its way into a band plan. Single numbers go through parseMegahertz and
 * back through formatMegahertz, three texts become a band in parseBandRow, and bandProblem and
 * bandPlanProblem judge bands that already exist as numbers. A row gives either a band and an
 * empty problem, or no band and a message. Messages are matched by a part of their text, so the
 * rest of the wording can change without breaking a case.
 */
#include "rf/band_row.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using rf::Band;
using rf::BandRow;

namespace {

struct NumberCase {
    const char* text;
    // Empty means the text must be refused.
    std::optional<double> value;
};

// The quotes make the empty and the blank text visible in a failure.
void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class Megahertz : public testing::TestWithParam<NumberCase> {};

TEST_P(Megahertz, ReadsCLocaleDecimalsOnly)
{
    // Compares two optionals: two empty ones are equal, an empty and a filled one are not. One
    // line thus covers accepted and refused texts, and the number must match exactly.
    EXPECT_EQ(rf::parseMegahertz(GetParam().text), GetParam().value);
}

// White space around the number is dropped, but what remains must be a number to its last
// character, so "7.2 MHz" and "7.2.1" are refused instead of being read as 7.2. A comma is never a
// decimal point nor a thousands separator. A minus sign passes here; it is the row check that
// turns negative edges down. 1e999 is beyond the range of a double and gives no value, not
// infinity.
INSTANTIATE_TEST_SUITE_P(Texts, Megahertz,
                         testing::Values(NumberCase{"7.2", 7.2}, NumberCase{"1240", 1240.0},
                                         NumberCase{"5.3515", 5.3515}, NumberCase{" \t18.068\r ", 18.068},
                                         NumberCase{".5", 0.5}, NumberCase{"3.", 3.0},
                                         NumberCase{"1.24e3", 1240.0}, NumberCase{"-1.5", -1.5},
                                         NumberCase{"7,2", std::nullopt}, NumberCase{"1,240.0", std::nullopt},
                                         NumberCase{"7.2.1", std::nullopt}, NumberCase{"7.2 MHz", std::nullopt},
                                         NumberCase{"0x10", std::nullopt}, NumberCase{"", std::nullopt},
                                         NumberCase{"  ", std::nullopt}, NumberCase{"MHz", std::nullopt},
                                         NumberCase{"1e999", std::nullopt}));

class MegahertzWritten : public testing::TestWithParam<double> {};

// Writing and reading must agree to the last bit, or a band would shift a little each time it is
// saved and loaded. Without an exponent the text can get long: 1e300 takes 301 digits, and the
// smallest denormal has over 300 zeros after the point.
TEST_P(MegahertzWritten, ReadsBackToTheSameDoubleWithoutAnExponent)
{
    const std::string text = rf::formatMegahertz(GetParam());
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    EXPECT_EQ(rf::parseMegahertz(text), GetParam()) << text;
}

INSTANTIATE_TEST_SUITE_P(Values, MegahertzWritten,
                         testing::Values(0.0, 5.3515, 1240.0, 10.15, 0.1 + 0.2, 1.0 / 3.0, 1e-7, 123456789.125,
                                         1e300, DBL_MAX, std::numeric_limits<double>::denorm_min()));

// Shares its name with the fixture above without a clash, since the instantiated tests run under
// Values/MegahertzWritten.
TEST(MegahertzWritten, IsTheShortestForm)
{
    EXPECT_EQ(rf::formatMegahertz(5.3515), "5.3515");
    EXPECT_EQ(rf::formatMegahertz(1240.0), "1240");
    // This sum is not the double nearest to 0.3, and it takes 17 significant digits to tell the
    // two apart.
    EXPECT_EQ(rf::formatMegahertz(0.1 + 0.2), "0.30000000000000004");
}

struct RowCase {
    const char* name;
    const char* lower;
    const char* upper;
    // Empty for a row that must be refused; problem then holds the text to look for.
    std::optional<Band> band;
    const char* problem; // a part of the message
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" \"" << c.lower << "\" \"" << c.upper << '"';
}

class BandRows : public testing::TestWithParam<RowCase> {};

TEST_P(BandRows, GiveABandOrSayWhyNot)
{
    const RowCase& c = GetParam();
    const BandRow row = rf::parseBandRow(c.name, c.lower, c.upper);
    // Prints the message on a mismatch, which tells why a row expected to pass was refused.
    ASSERT_EQ(row.band.has_value(), c.band.has_value()) << row.problem;
    if (c.band) {
        EXPECT_EQ(row.band->name, c.band->name);
        EXPECT_EQ(row.band->lower, c.band->lower);
        EXPECT_EQ(row.band->upper, c.band->upper);
        EXPECT_EQ(row.problem, "");
    } else {
        EXPECT_NE(row.problem.find(c.problem), std::string::npos) << row.problem;
    }
}

// Names and edges are trimmed before they are judged. A message about a missing or unreadable edge
// comes from its text, while one about order or sign writes the parsed number back, so "-7.0" is
// reported as -7. The last row is wrong in all three texts and the name is blamed first. In the
// literals, the letters after \x7F and \xE4 are not hex digits; a letter from a to f there would
// become part of the escape.
const std::vector<RowCase> rowCases = {
    {"20 m", "14", "14.35", Band{"20 m", 14.0, 14.35}, ""},
    {"  70 cm\t", " 430.0 ", "440 ", Band{"70 cm", 430.0, 440.0}, ""},
    {"Bänd ½", "0", "0.5", Band{"Bänd ½", 0.0, 0.5}, ""},
    {"40 m", "7.2", "7.2", std::nullopt, "The lower edge 7.2 MHz is not below the upper edge 7.2 MHz"},
    {"40 m", "7.3", "7.2", std::nullopt, "The lower edge 7.3 MHz is not below the upper edge 7.2 MHz"},
    {"40 m", "7,0", "7.2", std::nullopt, "The lower edge \"7,0\" is not a number in MHz (write the decimal point as"},
    {"40 m", "7.0", "seven", std::nullopt, "The upper edge \"seven\" is not a number in MHz"},
    {"40 m", "", "7.2", std::nullopt, "The lower edge is missing"},
    {"40 m", "7.0", " ", std::nullopt, "The upper edge is missing"},
    {"40 m", "7.0", "inf", std::nullopt, "The upper edge \"inf\" is not a finite number"},
    {"40 m", "nan", "7.2", std::nullopt, "The lower edge \"nan\" is not a finite number"},
    {"40 m", "-7.0", "7.2", std::nullopt, "The lower edge -7 MHz is below 0 MHz"},
    {" ", "7.0", "7.2", std::nullopt, "The band has no name"},
    {"40 # m", "7.0", "7.2", std::nullopt, "contains \"#\""},
    {"40\nm", "7.0", "7.2", std::nullopt, "control character"},
    {"40\x7Fm", "7.0", "7.2", std::nullopt, "control character"},
    {"B\xE4nd", "7.0", "7.2", std::nullopt, "is not UTF-8 text"},
    {"\xC0\xB0", "7.0", "7.2", std::nullopt, "is not UTF-8 text"},
    {"\xED\xA0\x80", "7.0", "7.2", std::nullopt, "is not UTF-8 text"},
    {"\xE2\x82", "7.0", "7.2", std::nullopt, "is not UTF-8 text"},
    {"", "x", "", std::nullopt, "The band has no name"},
};

// Has no name generator, because texts such as "20 m" are not valid test names. The rows are
// numbered, and PrintTo shows which one failed.
INSTANTIATE_TEST_SUITE_P(Rows, BandRows, testing::ValuesIn(rowCases));

// A Band filled in by code never passes the text parser, so bandProblem has to catch these edges
// itself. A lone test for lower >= upper would let NaN through, as that comparison is false. A
// true result here means there is a problem.
TEST(BandProblem, RefusesEdgesThatAreNotFinite)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(rf::bandProblem(Band{"x", 1.0, infinity}));
    EXPECT_TRUE(rf::bandProblem(Band{"x", std::nan(""), 2.0}));
    EXPECT_FALSE(rf::bandProblem(Band{"x", 1.0, 2.0}));
}

struct PlanCase {
    const char* name;
    rf::BandPlan plan;
    // Position in the plan of the band to blame, empty if the plan may stay as it is.
    std::optional<std::size_t> index;
    const char* problem;
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanProblems : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanProblems, NameTheFirstBandThatCannotStay)
{
    const PlanCase& c = GetParam();
    const std::optional<rf::PlanProblem> problem = rf::bandPlanProblem(c.plan);
    ASSERT_EQ(problem.has_value(), c.index.has_value());
    if (c.index) {
        EXPECT_EQ(problem->index, *c.index);
        EXPECT_NE(problem->message.find(c.problem), std::string::npos) << problem->message;
    }
}

// Of two bands with one name the later is blamed, index 2 in RepeatedName. If a band before it has
// bad edges, that one is reported instead, index 1, so the faults come in plan order whatever
// their kind. Names are compared with case, and overlapping edges are no fault.
const std::vector<PlanCase> planCases = {
    {"Empty", {}, std::nullopt, ""},
    {"OverlappingBandsMayStay", {{"a", 1.0, 3.0}, {"b", 2.0, 4.0}}, std::nullopt, ""},
    {"RepeatedName", {{"a", 1.0, 2.0}, {"b", 3.0, 4.0}, {"a", 5.0, 6.0}}, 2, "Another band is already named \"a\""},
    {"BadBandBeforeARepeat", {{"a", 1.0, 2.0}, {"b", 4.0, 3.0}, {"a", 5.0, 6.0}}, 1, "is not below"},
    {"NamesDifferingInCase", {{"a", 1.0, 2.0}, {"A", 3.0, 4.0}}, std::nullopt, ""},
};

INSTANTIATE_TEST_SUITE_P(Plans, PlanProblems, testing::ValuesIn(planCases),
                         [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

} // namespace
