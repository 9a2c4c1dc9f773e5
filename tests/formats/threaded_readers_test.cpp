// The CITIfile, NEC and .asd readers on threads against themselves on one:
// the same points, facts and first error, however the pieces fall.

#include "format_test_support.h"

#include "touchstone/parallel_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace formats {
namespace {

using testing::Outcome;
using testing::readBytes;

// A text made line by line, counting its lines, so that a case can say on
// which line it breaks.
class Text {
public:
    explicit Text(std::uint32_t seed) : m_random(seed) {}

    // A line with a random line end, now and then followed by empty lines.
    Text& line(const std::string& content)
    {
        // "\n" stands twice, so it is drawn twice as often as the others. The content must hold no
        // line end of its own, or m_lines would fall behind the text.
        static const char* const ends[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n", "\n"};
        const std::size_t end = m_random() % 6;
        m_text += content + ends[end];
        // Ends 3 and 4 carry an empty line with them, so one call can move nextLine() on by 2.
        m_lines += end == 3 || end == 4 ? 2 : 1;
        return *this;
    }
    // The number of the line line() adds next.
    std::size_t nextLine() const { return m_lines + 1; }
    // Each call moves the generator on, so adding, dropping or reordering calls changes the rest
    // of the text for a seed. The argument must not be 0.
    bool chance(unsigned in) { return m_random() % in == 0; }
    std::string number(double value) const
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", value);
        return text;
    }
    const std::string& text() const { return m_text; }

private:
    std::mt19937 m_random;
    std::string m_text;
    std::size_t m_lines = 0;
};

// What a case's file is to give on one thread: so many points, or an error
// (its start) on a given line after them.
struct Expected {
    std::size_t points = 0;
    std::string error = "";
    std::size_t errorLine = 0;
};

struct Case {
    const char* why;
    const char* fileName;
    std::function<Expected(Text&)> write;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.why;
}

// The expected CITIfile messages spell out 300, 299 and 291, and the writers put their faults at
// fixed indices up to 222, so a change here has to be followed there.
constexpr std::size_t points = 300;

Expected citiFile(Text& text, const std::string& fault)
{
    text.line("CITIFILE A.01.00").line("NAME DUT").line("VAR FREQ MAG " + std::to_string(points));
    // Declares S21 ahead of S11, so the first BEGIN block belongs to S21 and has to be passed
    // over.
    if (fault == "s21 first")
        text.line("DATA S[2,1] RI");
    text.line("DATA S[1,1] RI").line("VAR_LIST_BEGIN");
    Expected expected;
    for (std::size_t i = 0; i < points; ++i) {
        if (text.chance(23))
            text.line("# a note");
        if (fault == "bad frequency" && i == 211) {
            // The frequencies come before the data, so a bad one leaves no points at all.
            // nextLine() has to be asked before line() writes the bad line.
            expected = {0, "\"1.4e+07x\" is an invalid float", text.nextLine()};
            text.line("1.4e+07x");
            continue;
        }
        text.line(text.number(14e6 + 1000.0 * double(i)));
    }
    text.line("VAR_LIST_END");
    if (fault == "s21 first") {
        text.line("BEGIN");
        for (std::size_t i = 0; i < points; ++i)
            text.line("0.5,0.5");
        text.line("END");
    }
    // Kept because the "cut short" error names the line of BEGIN, not the end of the file.
    const std::size_t begin = text.nextLine();
    text.line("BEGIN");
    // With 300 points these are 291, 301, 299 and 300 values.
    const std::size_t values = fault == "fewer values" ? points - 9
        : fault == "more values"                       ? points + 1
        : fault == "cut short"                         ? points - 1
                                                       : points;
    for (std::size_t i = 0; i < values; ++i) {
        if (fault == "bad value" && i == 150) {
            expected = {150, "\"0.1.2\" is an invalid float", text.nextLine()};
            text.line("0.1.2,0.3");
            continue;
        }
        // Index 300 is the 301st value, the first without a frequency; the 300 before it still
        // count.
        if (fault == "more values" && i == points)
            expected = {points, "The S[1,1] data holds more values than its 300 frequencies", text.nextLine()};
        const double re = 0.001 * double(i % 500) - 0.25;
        text.line(text.chance(9) ? text.number(re) + " " + text.number(-re) : text.number(re) + "," + text.number(0.1));
    }
    if (fault == "cut short")
        return {points - 1, "The file ends inside the S[1,1] data, after 299 of its 300 points", begin};
    // The shortage shows only when END arrives, so that is the line expected.
    if (fault == "fewer values")
        expected = {points - 9, "The S[1,1] data ends after 291 of its 300 points", text.nextLine()};
    text.line("END");
    if (fault == "s21 after") {
        // No DATA line declares this block, and "oops" is no number, so a reader that parsed it
        // would fail. The expected result stays at 300 points.
        text.line("BEGIN");
        for (std::size_t i = 0; i < points; ++i)
            text.line("oops");
        text.line("END");
    }
    return expected.error.empty() ? Expected{points} : expected;
}

Expected necOutput(Text& text, const std::string& fault)
{
    text.line("   |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |").line("").line("   DATA CARD No:   1 FR");
    Expected expected;
    // Counts the blocks that gave an impedance. It can lag behind i, because a block without a
    // source gives no point, so the expected errors use this count and not i.
    std::size_t taken = 0;
    for (std::size_t i = 0; i < points; ++i) {
        text.line("                               --------- FREQUENCY --------");
        if (fault == "bad frequency" && i == 222) {
            expected = {taken, "\"1.4.2\" is an invalid float", text.nextLine()};
            text.line("  FREQUENCY : 1.4.2 MHz");
        } else {
            text.line(std::string(i % 2 ? "  FREQUENCY : " : "  FREQUENCY= ") + text.number(14.0 + 0.001 * double(i))
                      + " MHz");
        }
        // Rows of numbers outside the impedance table, which must not be taken for its rows.
        // Writing 40 or 2 of them varies the distance from a frequency to its impedance, so the
        // two can fall into different pieces.
        for (unsigned filler = text.chance(3) ? 40 : 2; filler > 0; --filler)
            text.line("    1    11  9.8616E-03  7.0623E-03  1.0000E+00");
        // Now and then a block without a source.
        if (text.chance(11))
            continue;
        text.line("                        --------- ANTENNA INPUT PARAMETERS ---------");
        text.line("  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)");
        text.line("  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY");
        if (fault == "bad row" && i == 160 && expected.error.empty()) {
            expected = {taken, "\"7.3x\" is an invalid float", text.nextLine()};
            text.line("    1    11  1.0000E+00  0.0000E+00  9.8616E-03  7.0623E-03  7.3x  -4.2E+01");
            continue;
        }
        // When 3 divides i no blank is written: i = 3 gives "43-20", where only the minus sign
        // parts the two numbers.
        const std::string impedance = text.number(40.0 + double(i % 37)) + (i % 3 ? " " : "") + text.number(-20.0);
        text.line("    1    11  1.0000E+00  0.0000E+00  9.8616E-03  7.0623E-03 " + impedance);
        ++taken;
        // A second source in the same block. taken is not raised, since only the first row gives
        // the point.
        if (text.chance(4))
            text.line("    2    11  1.0000E+00  0.0000E+00  9.8616E-03  7.0623E-03  1.0E+03  1.0E+03");
        // These lines carry the words of the table's heading without its dashes, and must not open
        // a new table.
        for (unsigned filler = text.chance(2) ? 30 : 1; filler > 0; --filler)
            text.line("     1    0.0000   -4.7273   10.0000  ANTENNA INPUT PARAMETERS? no");
    }
    return expected.error.empty() ? Expected{taken} : expected;
}

std::string measurement(Text& text, std::size_t i)
{
    const std::string fq = "\"fq\": " + text.number(13.8 + 0.001 * double(i));
    const std::string r = "\"r\": " + text.number(30.0 + double(i % 41));
    const std::string x = "\"x\": " + text.number(-10.0 + double(i % 17));
    // Turns the order of the keys round and adds one that is not needed, so a reader cannot rely
    // on positions.
    if (text.chance(13))
        return "{" + x + ", \"swr\": 1.5, " + r + ", " + fq + "}";
    // Writes r as a string, which still has to be read as the number 30.
    if (text.chance(17))
        return "{" + fq + ", \"r\": \"" + text.number(30.0) + "\", " + x + "}";
    return "{" + fq + ", " + r + ", " + x + "}";
}

// "lines": one measurement a line; "indented": each key on its own line;
// "nested": an object inside some measurements on lines of its own;
// "earlier": a list of what looks like measurements inside some; "pairs":
// two measurements a line.
Expected asdFile(Text& text, const std::string& style, const std::string& fault)
{
    text.line("{").line("    \"Version\": 2,").line("    \"DotsNumber\": " + std::to_string(points) + ",");
    text.line("    \"Measurements\": [");
    Expected expected;
    for (std::size_t i = 0; i < points; ++i) {
        const std::string comma = i + 1 < points || fault == "trailing comma" ? "," : "";
        if (fault == "no x" && i == 177) {
            expected = {177, "The measurement has no \"x\"", text.nextLine()};
            text.line("        {\"fq\": 14, \"r\": 50}" + comma);
            continue;
        }
        // The second character is the letter O. The object takes one line even in the indented
        // style, so the line of its error is plain.
        if (fault == "bad number" && i == 99) {
            expected = {99, "\"5O.5\" is an invalid float", text.nextLine()};
            text.line("        {\"fq\": 14, \"r\": \"5O.5\", \"x\": 0}" + comma);
            continue;
        }
        if (style == "indented") {
            // One measurement takes five lines, so a piece can easily begin inside it.
            text.line("        {").line("            \"fq\": " + text.number(13.8 + 0.001 * double(i)) + ",");
            text.line("            \"r\": 50,").line("            \"x\": " + text.number(double(i % 9))).line("        }" + comma);
        } else if (style == "nested" && text.chance(3)) {
            // The two lines of the inner objects open with a brace at a measurement's own
            // indentation, so a piece that begins there must not take them for measurements.
            text.line("        {\"fq\": " + text.number(13.8 + 0.001 * double(i)) + ", \"marks\":");
            text.line("        {\"a\": [1,").line("        {\"b\": 2}]},");
            // The next one may follow on the same line.
            if (i + 1 < points && text.chance(2))
                text.line("        \"r\": 50, \"x\": 1}, " + measurement(text, ++i) + comma);
            else
                text.line("        \"r\": 50, \"x\": 1}" + comma);
        } else if (style == "earlier" && text.chance(5)) {
            // Twelve whole measurements lie inside this one, and none may become a point. Their
            // indices from 1000 up give frequencies from 14.8, while the real ones end at 14.099.
            text.line("        {\"earlier\": [");
            for (int j = 0; j < 12; ++j)
                text.line("        " + measurement(text, 1000 + j) + (j < 11 ? "," : ""));
            // substr(1) drops the opening brace, because the outer object is already open.
            text.line("        ], " + measurement(text, i).substr(1) + comma);
        } else if (style == "pairs" && i + 1 < points) {
            text.line("        " + measurement(text, i) + ", " + measurement(text, i + 1) + comma);
            ++i;
        } else {
            text.line("        " + measurement(text, i) + comma);
        }
    }
    // After the comma another "{" is due, but "]" comes, so the error belongs to the bracket's
    // line, which is written next.
    if (fault == "trailing comma")
        expected = {points, "JSON wants a measurement's \"{\" here", text.nextLine()};
    // An errorLine of 0 leaves the line uncompared with the expectation; the threaded readings
    // must still agree on it.
    if (fault == "cut short")
        return {points, "The file ends before its JSON is complete", 0};
    // The comment's value holds escaped quotes, so a reader that ended the string at the first
    // inner quote would find stray text after it.
    text.line("    ],").line("    \"Comment\": \"dipole \\\"x\\\"\"").line("}");
    if (fault == "text after") {
        expected = {points, "Text follows the end of the file's object", text.nextLine()};
        text.line("{}");
    }
    return expected.error.empty() ? Expected{points} : expected;
}

class ThreadedReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ThreadedReaderTest, GivesWhatOneThreadGives)
{
    // Each seed gives other line ends and fillers. Its text is read once plainly and then under
    // ten plans, two thread counts by five piece sizes.
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        Text text(seed);
        // write() fills the text as it works out the expectation, so it has to run before
        // text.text() is read.
        const Expected expected = GetParam().write(text);
        const Outcome alone = readBytes(text.text(), GetParam().fileName);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(alone.sweep.points.size(), expected.points);
        EXPECT_EQ(alone.error.substr(0, expected.error.size()), expected.error);
        if (expected.errorLine != 0) {
            EXPECT_EQ(alone.errorLine, expected.errorLine);
        }
        for (const unsigned threads : {2u, 4u}) {
            for (const std::uint64_t pieceSize : {1, 7, 64, 333, 4096}) {
                SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(pieceSize));
                touchstone::ReadingPlan plan;
                plan.threads = threads;
                plan.pieceSize = pieceSize;
                plan.smallestShared = 0;
                const Outcome threaded = readBytes(text.text(), GetParam().fileName, std::nullopt, plan);
                // The whole message is compared here, whereas the expectation holds only its
                // start.
                EXPECT_EQ(threaded.error, alone.error);
                EXPECT_EQ(threaded.errorLine, alone.errorLine);
                EXPECT_EQ(threaded.format, alone.format);
                EXPECT_EQ(threaded.sweep.facts.phaseKnown, alone.sweep.facts.phaseKnown);
                const auto& x = alone.sweep.points;
                const auto& y = threaded.sweep.points;
                // memcmp below reads x.size() points from both sides, so equal sizes have to be
                // settled first.
                ASSERT_EQ(y.size(), x.size());
                EXPECT_TRUE(x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0);
            }
        }
    }
}

// The lambda keeps only the pointer and runs later, with the test, so fault has to be a string
// literal or live as long. The same holds for nec() and asd().
Case citi(const char* why, const char* fault)
{
    return {why, "f.cti", [fault](Text& text) { return citiFile(text, fault); }};
}

Case nec(const char* why, const char* fault)
{
    return {why, "f.out", [fault](Text& text) { return necOutput(text, fault); }};
}

Case asd(const char* why, const char* style, const char* fault)
{
    return {why, "f.asd", [style, fault](Text& text) { return asdFile(text, style, fault); }};
}

// The writers match faults by spelling, and one that matches nothing silently gives a sound file.
// A style that matches nothing gives one measurement a line, which is how "lines" works.
INSTANTIATE_TEST_SUITE_P(
    Readers, ThreadedReaderTest,
    ::testing::Values(citi("CITIfile", ""), citi("CITIfile, another block first", "s21 first"),
                      citi("CITIfile, another block after", "s21 after"),
                      citi("CITIfile, a bad frequency", "bad frequency"), citi("CITIfile, a bad value", "bad value"),
                      citi("CITIfile, more values than frequencies", "more values"),
                      citi("CITIfile, fewer values", "fewer values"), citi("CITIfile cut short", "cut short"),
                      nec("NEC output", ""), nec("NEC output, a bad FREQUENCY", "bad frequency"),
                      nec("NEC output, a bad row", "bad row"), asd(".asd, a measurement a line", "lines", ""),
                      asd(".asd, indented", "indented", ""), asd(".asd, nested objects", "nested", ""),
                      asd(".asd, measurements inside measurements", "earlier", ""),
                      asd(".asd, two a line", "pairs", ""), asd(".asd, a measurement without x", "lines", "no x"),
                      asd(".asd, indented, a bad number", "indented", "bad number"),
                      asd(".asd, a comma before ]", "lines", "trailing comma"),
                      asd(".asd cut short", "indented", "cut short"),
                      asd(".asd, text after its object", "lines", "text after")));

} // namespace
} // namespace formats
