/*
 * Checks parseNumber and parseTypedNumber in two ways: against tables of texts with known results,
 * and against generated numbers whose value is known from elsewhere. A table row carries the text,
 * the expected status and the expected value, and a parameterized test reads it once. The output
 * variable starts at a marker value, so a refused text also shows that the parser left it alone.
 * The generated tests compare with the double that was printed, or with what std::from_chars
 * reads. Their generators start from fixed states, so a failure comes back with the same text.
 */
#include "touchstone/number_rules.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace touchstone {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The decimal separator comes first, then the thousands separator. Grouping is not read under any
// of these: 1,000 is refused with pointAndComma and 1'000 with pointAndApostrophe.
const NumberFormat pointAndComma{'.', ','};
const NumberFormat commaAndBlank{',', ' '};
// Here the point is the thousands separator and still reads as a decimal point, so 1.000 gives 1,
// not 1000.
const NumberFormat commaAndPoint{',', '.'};
const NumberFormat pointAndApostrophe{'.', '\''};

// One row of the tables below. Rows that expect a status other than Ok carry 0 as a filler value.
struct NumberCase {
    std::string field;
    NumberFormat format;
    NumberStatus status;
    double value; // checked only for Ok; the sign of a zero counts
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. A failing row then shows its text and separators instead of raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.field << "\" with '" << c.format.decimalSeparator << "' '" << c.format.thousandsSeparator
        << '\'';
}

class NumberRulesTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRulesTest, ReadsFieldByTheRules)
{
    const NumberCase& c = GetParam();
    // No row expects this number, so finding it afterwards means that nothing was written.
    double value = -12345.0;
    // An assertion that ends the test, since comparing the value makes no sense once the status is
    // wrong.
    ASSERT_EQ(parseNumber(c.field, c.format, value), c.status);
    if (c.status != NumberStatus::Ok) {
        EXPECT_EQ(value, -12345.0) << "value must stay untouched";
        return;
    }
    // NaN is unequal even to itself, so EXPECT_EQ could not pass here. The sign of a NaN is not
    // compared.
    if (std::isnan(c.value)) {
        EXPECT_TRUE(std::isnan(value));
    } else {
        EXPECT_EQ(value, c.value);
        // 0.0 == -0.0 holds, so only the sign bit tells the result of "-." from that of ".".
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

// These two pin the length limit: 255 characters are read as 1e254, while 256 are refused as
// NotANumber, although 1e255 would fit a double.
const std::string digits255 = "1" + std::string(254, '0');
const std::string digits256 = "1" + std::string(255, '0');
// The 1 stands at decimal place 241, so the value is 1e-241 times 1e-90, or 1e-331. That is below
// the smallest double, about 4.9e-324, and reads as 0.
const std::string tinyWithManyDigits = "0." + std::string(240, '0') + "1e-90";
// 1e200 times 1e200 is 1e400. Digits and exponent would each fit a double alone, but together they
// overflow.
const std::string hugeWithManyDigits = "1" + std::string(200, '0') + "e200";

// Missing digits count as zero in some places: "." and "e5" give 0, and "1e+" gives 1 because its
// exponent has a sign. A zero stays 0 under any exponent, as in 0e999999999999. -2e-324 is less
// than half of the smallest double, so it rounds to -0.
INSTANTIATE_TEST_SUITE_P(
    Accepted, NumberRulesTest,
    ::testing::Values(
        NumberCase{"14E6", pointAndComma, NumberStatus::Ok, 14e6},
        NumberCase{"0.1", pointAndComma, NumberStatus::Ok, 0.1},
        NumberCase{"-0.1", pointAndComma, NumberStatus::Ok, -0.1},
        NumberCase{"+2", pointAndComma, NumberStatus::Ok, 2.0},
        NumberCase{"007", pointAndComma, NumberStatus::Ok, 7.0},
        NumberCase{"5.", pointAndComma, NumberStatus::Ok, 5.0},
        NumberCase{".5", pointAndComma, NumberStatus::Ok, 0.5},
        NumberCase{"-.5", pointAndComma, NumberStatus::Ok, -0.5},
        NumberCase{"1.e2", pointAndComma, NumberStatus::Ok, 100.0},
        NumberCase{"+.5E-1", pointAndComma, NumberStatus::Ok, 0.05},
        NumberCase{".", pointAndComma, NumberStatus::Ok, 0.0},
        NumberCase{"-.", pointAndComma, NumberStatus::Ok, -0.0},
        NumberCase{"1e3", pointAndComma, NumberStatus::Ok, 1000.0},
        NumberCase{"1E+3", pointAndComma, NumberStatus::Ok, 1000.0},
        NumberCase{"2.5e-3", pointAndComma, NumberStatus::Ok, 2.5e-3},
        NumberCase{"1e+", pointAndComma, NumberStatus::Ok, 1.0},
        NumberCase{"3e-", pointAndComma, NumberStatus::Ok, 3.0},
        NumberCase{"e5", pointAndComma, NumberStatus::Ok, 0.0},
        NumberCase{"-E5", pointAndComma, NumberStatus::Ok, -0.0},
        NumberCase{"0e999999999999", pointAndComma, NumberStatus::Ok, 0.0},
        NumberCase{"0.1234567890123456789012345", pointAndComma, NumberStatus::Ok, 0.1234567890123456789012345},
        NumberCase{"1.7976931348623157e308", pointAndComma, NumberStatus::Ok, 1.7976931348623157e308},
        NumberCase{"4.9406564584124654e-324", pointAndComma, NumberStatus::Ok, 4.9406564584124654e-324},
        NumberCase{digits255, pointAndComma, NumberStatus::Ok, 1e254},
        NumberCase{"inf", pointAndComma, NumberStatus::Ok, inf},
        NumberCase{"-INF", pointAndComma, NumberStatus::Ok, -inf},
        NumberCase{"+iNf", pointAndComma, NumberStatus::Ok, inf},
        NumberCase{"NaN", pointAndComma, NumberStatus::Ok, nan},
        NumberCase{"-nan", pointAndComma, NumberStatus::Ok, nan},
        // Too small for a double: 0, keeping the sign.
        NumberCase{"1e-400", pointAndComma, NumberStatus::Ok, 0.0},
        NumberCase{"-2e-324", pointAndComma, NumberStatus::Ok, -0.0},
        NumberCase{tinyWithManyDigits, pointAndComma, NumberStatus::Ok, 0.0},
        NumberCase{"123456e-99999999999999999999", pointAndComma, NumberStatus::Ok, 0.0},
        // "." is always a decimal point; the user's separator is one too.
        NumberCase{"0,5", commaAndBlank, NumberStatus::Ok, 0.5},
        NumberCase{"0.5", commaAndBlank, NumberStatus::Ok, 0.5},
        NumberCase{"-1,5e3", commaAndBlank, NumberStatus::Ok, -1500.0},
        NumberCase{",", commaAndBlank, NumberStatus::Ok, 0.0},
        NumberCase{"1.000", commaAndPoint, NumberStatus::Ok, 1.0},
        NumberCase{"0,25", commaAndPoint, NumberStatus::Ok, 0.25}));

// "1e" is refused although "1e+" is accepted, and a sign needs at least a point or an exponent
// after it. With commaAndBlank, "1.0,5" holds two decimal points, and so does "1.000,5" with
// commaAndPoint. Forms that strtod takes, such as 0x10 and infinity, are refused too.
INSTANTIATE_TEST_SUITE_P(
    Rejected, NumberRulesTest,
    ::testing::Values(
        NumberCase{"+", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"-", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1e", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"E", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1e++5", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1e5.5", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"--1", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1.0.0", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1,000", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"0,5", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"0x10", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1d5", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1.5x", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"infinity", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"in", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1inf", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"+-nan", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"\"1\"", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"-0.1!comment", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1\x01", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"", pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{digits256, pointAndComma, NumberStatus::NotANumber, 0},
        NumberCase{"1'000", pointAndApostrophe, NumberStatus::NotANumber, 0},
        NumberCase{"1.0,5", commaAndBlank, NumberStatus::NotANumber, 0},
        NumberCase{"1,0.5", commaAndBlank, NumberStatus::NotANumber, 0},
        NumberCase{"1.000,5", commaAndPoint, NumberStatus::NotANumber, 0}));

// A finite text beyond the largest double, about 1.798e308, gives Overflow and not an infinity;
// only a written inf gives that. The size is judged on the whole number: 0.0001e313 is 1e309.
INSTANTIATE_TEST_SUITE_P(
    TooLarge, NumberRulesTest,
    ::testing::Values(NumberCase{"1e309", pointAndComma, NumberStatus::Overflow, 0},
                      NumberCase{"-1.8e308", pointAndComma, NumberStatus::Overflow, 0},
                      NumberCase{"0.0001e313", pointAndComma, NumberStatus::Overflow, 0},
                      NumberCase{"1e99999999999999999999", pointAndComma, NumberStatus::Overflow, 0},
                      NumberCase{hugeWithManyDigits, pointAndComma, NumberStatus::Overflow, 0}));

// Every double printed with 17 digits must read back to itself.
TEST(NumberRulesRoundTrip, ReadsPrintedDoublesBackExactly)
{
    // Must not be zero, because shifts and exclusive-ors of zero stay zero.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double original = 0.0;
        // Using random bits as a double spreads the exponents over the whole range, subnormal
        // numbers included.
        std::memcpy(&original, &state, sizeof original);
        // An exponent field of all ones means infinity or NaN. That is one pattern in 2048, so
        // about 10 of the 20000 are skipped.
        if (!std::isfinite(original))
            continue;
        // The longest text has 24 characters, as in -1.2345678901234567e-308, plus the terminating
        // zero.
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", original);
        double value = 0.0;
        ASSERT_EQ(parseNumber(text, pointAndComma, value), NumberStatus::Ok) << text;
        ASSERT_EQ(value, original) << text;
    }
}

// Short decimals, as measurement files write them, must read exactly as
// from_chars reads them, on both sides of the exact-arithmetic limits.
TEST(NumberRulesShortDecimals, AgreeWithFromChars)
{
    std::uint64_t state = 12345;
    auto nextRandom = [&state] {
        // The lowest bit of this state simply alternates, because multiplier and increment are
        // odd. Dropping 33 bits leaves the better 31 upper ones.
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 33;
    };
    for (int i = 0; i < 200000; ++i) {
        // One to 19 digits, which passes 2^53, about 9.0e15, where integers stop fitting a double
        // exactly.
        const int digits = 1 + int(nextRandom() % 19);
        std::string text = nextRandom() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += char('0' + nextRandom() % 10);
        // Counted from the end and by at most the number of digits, so the point never lands
        // before the sign: -123 can become -123. or -.123.
        text.insert(text.size() - nextRandom() % (digits + 1), ".");
        // Exponents run from -30 to 30, past 1e22, the largest power of ten that a double holds
        // exactly. No plus sign is written.
        if (nextRandom() % 2)
            text += "e" + std::to_string(int(nextRandom() % 61) - 30);
        double expected = 0.0;
        const char* begin = text.data();
        const auto converted = std::from_chars(begin, begin + text.size(), expected);
        // from_chars stops at the first character it cannot use, so without this check the
        // expected value could come from only part of the text.
        ASSERT_EQ(converted.ptr, begin + text.size()) << text;
        double value = 0.0;
        ASSERT_EQ(parseNumber(text, pointAndComma, value), NumberStatus::Ok) << text;
        ASSERT_EQ(value, expected) << text;
        ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

// What an option of the command line takes: one rule for all of them.
struct TypedCase {
    std::string text;
    NumberStatus status;
    double value;
};

class TypedNumberTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumberTest, ReadsAsAFieldWithBlanksAroundDropped)
{
    const TypedCase& c = GetParam();
    double value = -12345.0;
    ASSERT_EQ(parseTypedNumber(c.text, value), c.status) << '"' << c.text << '"';
    // The same marker check as above in one line. It needs rows without NaN, which would never
    // compare equal.
    EXPECT_EQ(value, c.status == NumberStatus::Ok ? c.value : -12345.0) << '"' << c.text << '"';
}

// Spaces and tabs are dropped at the ends only, so "14 .1" is refused, and so is a text of blanks
// alone. No format is passed, and "1,5" is not a number here. 1e-320 is subnormal and keeps its
// value, while 1e-400 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedNumberTest,
    ::testing::Values(TypedCase{"14.1", NumberStatus::Ok, 14.1}, TypedCase{" 14.1", NumberStatus::Ok, 14.1},
                      TypedCase{"14.1 ", NumberStatus::Ok, 14.1}, TypedCase{"\t14.1\t", NumberStatus::Ok, 14.1},
                      TypedCase{"1e-320", NumberStatus::Ok, 1e-320}, TypedCase{"1e-400", NumberStatus::Ok, 0.0},
                      TypedCase{"1e400", NumberStatus::Overflow, 0.0}, TypedCase{"0x10", NumberStatus::NotANumber, 0.0},
                      TypedCase{"14 .1", NumberStatus::NotANumber, 0.0}, TypedCase{"1,5", NumberStatus::NotANumber, 0.0},
                      TypedCase{"", NumberStatus::NotANumber, 0.0}, TypedCase{"  ", NumberStatus::NotANumber, 0.0}));

} // namespace
} // namespace touchstone
