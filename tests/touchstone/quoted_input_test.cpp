/*
 * Checks how raw text from a user or a file is made readable inside a message. Each QuoteCase
 * pairs raw bytes with the exact quoted result, and four groups of cases run through the one
 * parameterized test: lengths, control characters, bytes that are not UTF-8, and characters
 * without a glyph. quotedInput adds quotes and cuts long text, while shownText and shownPath
 * escape in the same way without a cut, so the last two tests call those directly. Expected
 * strings are written as bytes, which keeps them independent of the encoding of the source file.
 */
#include "touchstone/quoted_input.h"

#include <gtest/gtest.h>

#include <string>

namespace touchstone {
namespace {

using namespace std::string_literals;

// One character, U+2026, in three UTF-8 bytes. It comes on top of the 60 characters kept and
// stands before the closing quote.
const std::string ellipsis = "\xE2\x80\xA6";
const std::string oSlash = "\xC3\xB8";

// The count constructor of std::string repeats a single char, so a letter of two bytes needs this
// loop. A count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

struct QuoteCase {
    std::string name;
    std::string input;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in place of the
// object's raw bytes.
void PrintTo(const QuoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class QuotedInputTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedInputTest, QuotesWhatAUserCanReadInFull)
{
    EXPECT_EQ(quotedInput(GetParam().input), GetParam().shown);
}

// GoogleTest needs names that are unique within an instantiation and made of letters, digits and
// underscores, so the case names keep to that.
std::string quoteCaseName(const ::testing::TestParamInfo<QuoteCase>& info)
{
    return info.param.name;
}

// The limit is 60 characters of input, not of output. Over60Cut has 59 sevens, then 8 and 9, which
// makes 61: the 8 is the 60th and stays, the 9 gives way to the ellipsis. In
// ControlCountsAsOneCharacter the escape takes four places on the screen but counts as one, so it
// is still shown whole after 59 letters.
INSTANTIATE_TEST_SUITE_P(
    Lengths, QuotedInputTest,
    ::testing::Values(
        QuoteCase{"Empty", "", "\"\""}, QuoteCase{"Plain", "0.1x", "\"0.1x\""},
        QuoteCase{"Exactly60Kept", std::string(60, '7'), "\"" + std::string(60, '7') + "\""},
        QuoteCase{"Over60Cut", std::string(59, '7') + "89", "\"" + std::string(59, '7') + "8" + ellipsis + "\""},
        QuoteCase{"MegabyteCut", std::string(1 << 20, 'x'), "\"" + std::string(60, 'x') + ellipsis + "\""},
        // Characters, not bytes: "ø" is two bytes and must not be split.
        QuoteCase{"SixtyTwoByteLettersKept", repeated(oSlash, 60), "\"" + repeated(oSlash, 60) + "\""},
        QuoteCase{"CutBetweenTwoByteLetters", "a" + repeated(oSlash, 60),
                  "\"a" + repeated(oSlash, 59) + ellipsis + "\""},
        QuoteCase{"FourByteLetterIsOneCharacter", std::string(59, 'a') + "\xF0\x9F\x93\xA1" + "b",
                  "\"" + std::string(59, 'a') + "\xF0\x9F\x93\xA1" + ellipsis + "\""},
        QuoteCase{"ControlCountsAsOneCharacter", std::string(59, 'a') + "\x1b" + "b",
                  "\"" + std::string(59, 'a') + "\\x1B" + ellipsis + "\""},
        QuoteCase{"ControlAfterTheCutNotShown", std::string(60, 'a') + "\x1b",
                  "\"" + std::string(60, 'a') + ellipsis + "\""}),
    quoteCaseName);

// The s suffix keeps the length of a literal that holds a NUL; as a plain C string it would end
// there. Some literals are split in two because a hex escape takes in every hex digit that
// follows, as in "\x85" before "2". A backslash already in the input stays single.
INSTANTIATE_TEST_SUITE_P(
    Controls, QuotedInputTest,
    ::testing::Values(QuoteCase{"Nul", "14000000\0x"s, "\"14000000\\0x\""},
                      QuoteCase{"NulAtTheEnd", "0.2\0"s, "\"0.2\\0\""},
                      QuoteCase{"Escape", "\x1b[31m0.2", "\"\\x1B[31m0.2\""},
                      QuoteCase{"Tab", "\"0.2\t-0.1\"", "\"\"0.2\\t-0.1\"\""},
                      QuoteCase{"OtherLowControls", "\x01\x08\x0b\x0c\x1f", "\"\\x01\\x08\\x0B\\x0C\\x1F\""},
                      QuoteCase{"Delete", "-0.1\x7f", "\"-0.1\\x7F\""},
                      QuoteCase{"C1Control", "1\xC2\x85" "2", "\"1\\u00852\""},
                      QuoteCase{"BackslashKept", "C:\\x1B", "\"C:\\x1B\""},
                      QuoteCase{"PrintableNonAsciiKept", "\xC2\xB0" "5\xE2\x80\x89" "0",
                                "\"\xC2\xB0" "5\xE2\x80\x89" "0\""}),
    quoteCaseName);

// Bytes that are not UTF-8 would turn into replacement characters on the way
// to the screen and lose what the file holds.
INSTANTIATE_TEST_SUITE_P(
    NotUtf8, QuotedInputTest,
    ::testing::Values(QuoteCase{"Latin1Letter", "m\xE5l", "\"m\\xE5l\""},
                      QuoteCase{"LoneContinuation", "\x80" "1", "\"\\x801\""},
                      QuoteCase{"CutSequenceAtTheEnd", "1\xE2\x80", "\"1\\xE2\\x80\""},
                      QuoteCase{"OverlongSlash", "\xC0\xAF", "\"\\xC0\\xAF\""},
                      QuoteCase{"Surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
                      QuoteCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""}),
    quoteCaseName);

// A byte-order mark in the middle of a file and other characters without a
// glyph would be quoted invisibly, or turn the rest of the message around.
INSTANTIATE_TEST_SUITE_P(
    Invisible, QuotedInputTest,
    ::testing::Values(QuoteCase{"ByteOrderMark", "\xEF\xBB\xBF" "14.1", "\"\\uFEFF14.1\""},
                      QuoteCase{"ZeroWidthSpace", "1\xE2\x80\x8B" "4", "\"1\\u200B4\""},
                      QuoteCase{"RightToLeftOverride", "\xE2\x80\xAE" "1.0", "\"\\u202E1.0\""},
                      QuoteCase{"WordJoiner", "0\xE2\x81\xA0", "\"0\\u2060\""},
                      QuoteCase{"NoBreakSpaceKept", "1\xC2\xA0" "0", "\"1\xC2\xA0" "0\""}),
    quoteCaseName);

// The name is well over the 60 characters at which quotedInput cuts, yet all of it must come back,
// and without quotes around it.
TEST(ShownTextTest, EscapesLikeQuotedInputButNeverCuts)
{
    const std::string longName = std::string(100, 'a') + "\xFF" + ".s1p";
    EXPECT_EQ(shownText(longName), std::string(100, 'a') + "\\xFF.s1p");
    EXPECT_EQ(shownText("m\xC3\xA5linger/\x1B[2J\xEF\xBB\xBF.s1p"), "m\xC3\xA5linger/\\x1B[2J\\uFEFF.s1p");
    EXPECT_EQ(shownText(""), "");
}

// u8path reads the bytes as UTF-8 on both systems, so the same letter reaches shownPath whatever
// the local code page is.
TEST(ShownTextTest, PathsHaveTheSystemsSeparators)
{
#ifdef _WIN32
    // The two backslashes before x1B have different origins: the first is the separator, the
    // second begins the escape.
    EXPECT_EQ(shownPath(std::filesystem::u8path("C:/Users/m\xC3\xA5ling/\x1B.s1p")), "C:\\Users\\m\xC3\xA5ling\\\\x1B.s1p");
#else
    EXPECT_EQ(shownPath(std::filesystem::u8path("/home/m\xC3\xA5ling/\x1B.s1p")), "/home/m\xC3\xA5ling/\\x1B.s1p");
#endif
}

} // namespace
} // namespace touchstone
