#include "touchstone/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace touchstone {
namespace {

struct LocaleCase {
    std::string decimal;
    std::string thousands;
    char expectedDecimal;
    char expectedThousands;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << '"' << c.decimal << "\" and \"" << c.thousands << '"';
}

class NumberFormatFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(NumberFormatFromLocaleTest, ReducesSeparatorsToOneAsciiCharacter)
{
    const LocaleCase& c = GetParam();
    const NumberFormat format = numberFormatFromLocale(c.decimal, c.thousands);
    EXPECT_EQ(format.decimalSeparator, c.expectedDecimal);
    EXPECT_EQ(format.thousandsSeparator, c.expectedThousands);
}

// Blanks around another character are dropped, so " ," gives a comma; a string of nothing but
// blanks gives a blank.
INSTANTIATE_TEST_SUITE_P(
    Ascii, NumberFormatFromLocaleTest,
    ::testing::Values(LocaleCase{".", ",", '.', ','}, LocaleCase{",", ".", ',', '.'},
                      LocaleCase{",", " ", ',', ' '}, LocaleCase{".", "'", '.', '\''},
                      LocaleCase{" ,", "  .", ',', '.'}, LocaleCase{"  ", " ", ' ', ' '}));

INSTANTIATE_TEST_SUITE_P(
    Replaced, NumberFormatFromLocaleTest,
    ::testing::Values(LocaleCase{",", "\u00A0", ',', ' '}, LocaleCase{",", "\u202F", ',', ' '},
                      LocaleCase{",", "\u2009", ',', ' '}, LocaleCase{"\u2002\u2003", "\u2003", ' ', ' '},
                      LocaleCase{"\u00B7", "\u02D9", '.', '\''}, LocaleCase{"\u066B", "\u066C", ',', '\''},
                      LocaleCase{".", "\u2396", '.', '\''}, LocaleCase{".", "\u2014", '.', '-'},
                      LocaleCase{"\u00A0,", "\u202F.", ',', '.'}, LocaleCase{"\u2009\u00B7", ",", '.', ','}));

// Each separator falls back on its own.
INSTANTIATE_TEST_SUITE_P(
    FallBack, NumberFormatFromLocaleTest,
    ::testing::Values(LocaleCase{"", "", '.', ','}, LocaleCase{"\u20AC", "\u00A4", '.', ','},
                      LocaleCase{",", "", ',', ','}, LocaleCase{"", "'", '.', '\''},
                      LocaleCase{"\xFF", "\xC3", '.', ','}, LocaleCase{"\xE2\x80", ".", '.', '.'},
                      LocaleCase{"\t", "\x01", '.', ','}, LocaleCase{",,,,", "....", '.', ','}));

} // namespace
} // namespace touchstone
