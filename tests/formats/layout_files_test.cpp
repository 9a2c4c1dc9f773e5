// Each layout read from files written by hand after the way its program
// writes it, and NEC-2 output made by nec2c from the decks beside it.

#include "format_test_support.h"

#include "formats/table_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace formats {
namespace {

using testing::impedanceOf;
using testing::Outcome;

// The build has to define FORMATS_FIXTURES_DIR. Cases give bare file names, which the test body
// joins to this directory.
const std::filesystem::path fixtures = FORMATS_FIXTURES_DIR;

// What the points are compared with: R and X in ohms against 50, S11 as
// re and im, or |S11| alone.
enum class Given { Impedance, Reflection, Magnitude };

// One point as the file should yield it. What first and second mean depends on the case's Given: R
// and X, re and im, or |S11| followed by 0.
struct Expected {
    // In MHz whatever unit the file uses, so a file in kHz and one in GHz both expect 13.8 here.
    double megahertz;
    double first;
    double second;
};

// Filled by position in braces, so the order of the members matters. Cases that read cleanly stop
// after points; a table case has to spell out "" and 0 to reach its columns.
struct LayoutCase {
    std::string file;
    // Compared only when no error is expected, since a reader that throws leaves Outcome::format
    // empty.
    FileFormat format;
    Given given;
    std::vector<Expected> points;
    std::string error = "";
    // Zero agrees with the default of Outcome::errorLine, which stays untouched when nothing is
    // thrown.
    std::size_t errorLine = 0;
    std::optional<std::string> table = std::nullopt; // read as a table of these columns
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.file;
}

// The tolerance is absolute for small values and relative for large ones: 1e-9 around an expected
// 0, about 7e-8 around 70.041. A purely relative one would demand an exact 0.
bool near(double actual, double expected)
{
    // NaN compares unequal even to itself, so the case that expects it needs its own test. When
    // only actual is NaN, the comparison below is false and the point fails, as it must.
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

class LayoutFileTest : public ::testing::TestWithParam<LayoutCase> {};

// Reads one fixture through readText, which turns a touchstone::Error into text and line, then
// compares error, format, facts and points. Files with and without an error take the same path, so
// a cut file's points are checked as strictly as a whole one's.
TEST_P(LayoutFileTest, ReadsThePointsAsWritten)
{
    const LayoutCase& c = GetParam();
    touchstone::TextLines lines;
    touchstone::readTextFile(fixtures / c.file, lines);
    // Only cases that name their columns pass a layout; for the others the layout stays empty and
    // readAnySweep has to work from the lines alone.
    const std::optional<TableLayout> table = c.table ? std::optional(parseTableLayout(*c.table)) : std::nullopt;
    const Outcome outcome = testing::readText(lines, table);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
    if (c.error.empty()) {
        // Has to be an ASSERT: the next line dereferences the optional, which is empty if the
        // reader threw unexpectedly.
        ASSERT_TRUE(outcome.format);
        EXPECT_EQ(formatName(*outcome.format), formatName(c.format));
    }
    // An SWR or a value in dB alone gives the size of S11 without its angle, so phaseKnown must be
    // false for exactly the Magnitude cases.
    EXPECT_EQ(outcome.sweep.facts.phaseKnown, c.given != Given::Magnitude);
    // Holds for every case here, and impedanceOf below relies on it through its default reference
    // of 50.
    EXPECT_EQ(outcome.sweep.facts.referenceResistance, 50.0);
    const auto& points = outcome.sweep.points;
    // Stops the test on a differing count, as the loop indexes c.points by the position in the
    // sweep and could run past its end.
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const Expected& expected = c.points[i];
        EXPECT_TRUE(near(points[i].frequency, expected.megahertz)) << points[i].frequency;
        // The sweep stores reflections whatever the file held, so R and X are worked back before
        // comparing. A gamma of 0 gives 50 * (1 + 0) / (1 - 0) = 50 ohms, the expected {50.0,
        // 0.0}.
        std::complex<double> value = points[i].gamma;
        if (c.given == Given::Impedance)
            value = impedanceOf(points[i].gamma);
        // For Magnitude the real part holds |S11| and the imaginary part must be 0, even for the
        // point whose real part is NaN.
        EXPECT_TRUE(near(value.real(), expected.first)) << value;
        EXPECT_TRUE(near(value.imag(), expected.second)) << value;
    }
}

// An impedance from NEC's output as printed: the file's five digits.
Expected nec(double megahertz, double resistance, double reactance)
{
    return {megahertz, resistance, reactance};
}

// Expected values are left as formulas where they are derived. |S11| is (SWR - 1) / (SWR + 1), so
// 1.5 / 3.5 belongs to an SWR of 2.5. In "two-blocks.cti", 0.25 * sqrt(0.5) with a negative
// imaginary twin is a magnitude of 0.25 at -45 degrees.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutFileTest,
    ::testing::Values(
        // CR LF, a blank line among the rows.
        LayoutCase{"antscope-mhz.csv", FileFormat::AntScopeCsv, Given::Impedance,
                   {{13.8, 50.5, -12.25}, {14.0, 47.75, 0.5}, {14.2, 52.125, 9.75}}},
        // A byte-order mark, a header in small letters, kHz, a separator
        // closing every row.
        LayoutCase{"antscope-khz.csv", FileFormat::AntScopeCsv, Given::Impedance,
                   {{13.8, 61.5, -20.0}, {14.0, 49.25, -1.5}, {14.2, 55.0, 18.0}}},
        // GHz in capitals; the file cut short in its last row.
        LayoutCase{"antscope-ghz-cut.csv", FileFormat::AntScopeCsv, Given::Impedance,
                   {{13.8, 44.5, -8.0}, {14.0, 50.0, 0.0}},
                   "The line has 2 columns, but the table reads X from column 3", 4},
        // Keys in another order, keys and nested values to pass over, CR LF.
        LayoutCase{"antscope.asd", FileFormat::AntScopeAsd, Given::Impedance,
                   {{13.8, 38.5, -25.0}, {14.0, 49.0, 1.25}, {14.2, 63.0, 22.5}}},
        LayoutCase{"antscope-one-line.asd", FileFormat::AntScopeAsd, Given::Impedance,
                   {{7.0, 12.5, -3.0}, {7.1, 13.0, 0.4}}},
        LayoutCase{"antscope-cut.asd", FileFormat::AntScopeAsd, Given::Impedance, {{14.0, 50.0, 2.0}},
                   "The file ends before its JSON is complete", 3},
        LayoutCase{"aim.csv", FileFormat::AimCsv, Given::Impedance,
                   {{13.8, 40.12, -9.5}, {14.0, 49.8, 1.25}, {14.2, 60.3, 11.75}}},
        LayoutCase{"aim-trailing.csv", FileFormat::AimCsv, Given::Impedance, {{3.5, 25.0, -5.0}, {3.6, 33.5, 2.0}}},
        LayoutCase{"vnaj.csv", FileFormat::VnaJCsv, Given::Impedance,
                   {{13.8, 41.5, -12.5}, {14.0, 50.75, 2.25}, {14.2, 66.0, 15.5}}},
        LayoutCase{"vnaj-upper.csv", FileFormat::VnaJCsv, Given::Impedance, {{7.0, 80.5, -30.25}, {7.1, 55.0, 5.5}}},
        // S11 of all four parameters, the frequency padded with blanks.
        LayoutCase{"nanovna-app.csv", FileFormat::NanoVnaAppCsv, Given::Reflection,
                   {{13.8, 0.125, -0.25}, {14.0, 0.01, 0.02}, {14.2, -0.2, 0.3}}},
        LayoutCase{"nanovna-app-s11.csv", FileFormat::NanoVnaAppCsv, Given::Reflection,
                   {{7.0, 0.5, 0.25}, {7.1, 0.375, -0.125}}},
        LayoutCase{"dipole-20m.out", FileFormat::NecOutput, Given::Impedance,
                   {nec(13.8, 70.041, -31.399), nec(14.0, 72.013, -10.456), nec(14.2, 74.016, 10.484),
                    nec(14.4, 75.919, 31.413), nec(14.6, 77.527, 52.312)}},
        // Two sources: the first one's impedance.
        LayoutCase{"two-sources.out", FileFormat::NecOutput, Given::Impedance,
                   {nec(14.0, 74.513, 20.990), nec(14.2, 72.786, 61.171)}},
        // "FREQUENCY=" in kHz too, numbers glued by narrow columns, a block
        // without a source.
        LayoutCase{"nec-narrow-columns.out", FileFormat::NecOutput, Given::Impedance,
                   {nec(7.0, 67.028, -48.002), nec(7.2, 70.041, 31.399)}},
        LayoutCase{"ri.cti", FileFormat::Citifile, Given::Reflection,
                   {{13.8, 0.25, -0.125}, {14.0, -0.01, 0.02}, {14.2, 0.2, 0.3}}},
        // S[1,1] in the second block, as magnitude and angle.
        LayoutCase{"two-blocks.cti", FileFormat::Citifile, Given::Reflection,
                   {{7.0, 0.0, 0.5}, {7.2, 0.25 * std::sqrt(0.5), -0.25 * std::sqrt(0.5)}}},
        LayoutCase{"seg-dbangle.cti", FileFormat::Citifile, Given::Reflection,
                   {{14.0, 0.1, 0.0}, {14.1, -0.5, 0.0}, {14.2, 0.0, -1.0}}},
        LayoutCase{"db-only.cti", FileFormat::Citifile, Given::Magnitude, {{3.5, 0.1, 0.0}, {3.6, 1.0 / 3.0, 0.0}}},
        LayoutCase{"cut.cti", FileFormat::Citifile, Given::Reflection, {{1.0, 0.1, 0.1}, {2.0, 0.2, 0.2}},
                   "The file ends inside the S[1,1] data, after 2 of its 3 points", 9},
        // Tables read by the columns named for them.
        LayoutCase{"table-tab.txt", FileFormat::Table, Given::Impedance, {{28.0, 45.5, -7.25}, {28.5, 50.0, 0.0}},
                   "", 0, "f=1:MHz,r=2,x=3"},
        // Decimal commas; an SWR above 20 and one below 1 are points left out
        // later, as |S11| of 25/27 and none.
        LayoutCase{"table-swr.csv", FileFormat::Table, Given::Magnitude,
                   {{3.5, 1.5 / 3.5, 0.0}, {3.6, 0.2 / 2.2, 0.0}, {3.7, 24.0 / 26.0, 0.0}, {3.8, NAN, 0.0}},
                   "", 0, "f=1:MHz,swr=2"},
        LayoutCase{"table-blank.txt", FileFormat::Table, Given::Reflection, {{50.0, 0.2, -0.1}, {50.5, 0.05, 0.01}},
                   "", 0, "f=1:MHz,re=2,im=3,sep=blank"}));

// A faulty file held as text in the case itself, with the exact message and line its reader must
// report.
struct BrokenCase {
    const char* why;
    // No file of this name is opened; it goes to TextLines::fromBytes with the text, and its
    // extension helps to choose the reader whose message is expected.
    std::string name;
    std::string text;
    std::string error;
    std::size_t errorLine;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.why;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

// Compares message and line only; points read before the error are not looked at. No table layout
// is passed, so the format has to come from the name and the text.
TEST_P(BrokenFileTest, TellsWhatIsWrongAndWhere)
{
    const BrokenCase& c = GetParam();
    const Outcome outcome = testing::readBytes(c.text, c.name);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.errorLine, c.errorLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"an .out of something else", "run.out", "compiled in 3 s\nno errors\n",
                   "The file holds no FREQUENCY line, so it is no NEC output", 2},
        BrokenCase{"a model without a voltage source", "run.out", "FREQUENCY : 1.4E+01 MHz\nCURRENTS\n",
                   "No frequency block has ANTENNA INPUT PARAMETERS: the model has no voltage source", 1},
        BrokenCase{"input parameters before a frequency", "run.out", "ANTENNA INPUT PARAMETERS\n", 
                   "ANTENNA INPUT PARAMETERS come before any FREQUENCY line", 1},
        BrokenCase{"a bad impedance", "run.out",
                   "FREQUENCY : 1.4E+01 MHz\nANTENNA INPUT PARAMETERS\n 1 6 1 0 1 0 7.0O41E+01 3.1E+01\n",
                   "\"7.0O41E+01\" is an invalid float", 3},
        BrokenCase{"a CITIfile without S[1,1]", "lab.cti",
                   "CITIFILE A.01.00\nVAR FREQ MAG 1\nDATA S[2,1] RI\nVAR_LIST_BEGIN\n1E6\nVAR_LIST_END\nBEGIN\n0,0\nEND\n",
                   "The CITIfile holds no S[1,1] data", 3},
        BrokenCase{"a CITIfile whose list is short of its VAR", "lab.cti",
                   "CITIFILE A.01.00\nVAR FREQ MAG 3\nDATA S[1,1] RI\nVAR_LIST_BEGIN\n1E6\nVAR_LIST_END\nBEGIN\n0,0\nEND\n",
                   "VAR gives 3 points, but its list holds 1", 7},
        BrokenCase{"a CITIfile with more values than frequencies", "lab.cti",
                   "CITIFILE A.01.00\nDATA S[1,1] RI\nVAR_LIST_BEGIN\n1E6\nVAR_LIST_END\nBEGIN\n0,0\n0,0\nEND\n",
                   "The S[1,1] data holds more values than its 1 frequencies", 8},
        BrokenCase{"a CITIfile's pair with one number", "lab.cti",
                   "CITIFILE A.01.00\nDATA S[1,1] RI\nVAR_LIST_BEGIN\n1E6\nVAR_LIST_END\nBEGIN\n0.5\nEND\n",
                   "A line here takes two numbers", 7},
        BrokenCase{"an .asd measurement without x", "a.asd", "{\"Measurements\": [{\"fq\": 7, \"r\": 50}]}",
                   "The measurement has no \"x\"", 1},
        BrokenCase{"an .asd that is no object", "a.asd", "[1, 2]", "The file is no AntScope2 .asd: it does not start with \"{\"", 1},
        BrokenCase{"text after the .asd's object", "a.asd", "{\"Measurements\": []}\n{}", "Text follows the end of the file's object", 2}));

} // namespace
} // namespace formats
