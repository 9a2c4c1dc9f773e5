/*
 * Checks how detectFormat settles a file's format from its name and its text. Each case hands a
 * string and a file name to TextLines::fromBytes, so no file on disk is needed. One suite compares
 * the format and whether a column layout comes with it, a second the told flag that separates a
 * named format from a guess, and a single test the header line kept for a table of unknown
 * columns. The cases share no state and can run in any order.
 */
#include "formats/format_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace formats {
namespace {

struct DetectionCase {
    const char* why;
    // The extension can decide by itself: the same empty bytes are Touchstone as "a.txt" but NEC
    // output as "dipole.out".
    std::string name;
    // A std::string, because the UTF-16 case holds NUL bytes, which would end a plain C string
    // early.
    std::string bytes;
    FileFormat format;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as DetectionCase. A failure then shows the reason for the case.
void PrintTo(const DetectionCase& c, std::ostream* os)
{
    *os << c.why;
}

class DetectionTest : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DetectionTest, KnowsTheFileFromItsFirstLines)
{
    const DetectionCase& c = GetParam();
    const DetectedFormat detected = detectFormat(touchstone::TextLines::fromBytes(c.bytes, c.name));
    EXPECT_EQ(formatName(detected.format), formatName(c.format));
    // These four CSV formats must bring their column layout with them. FileFormat::Table is not
    // among them: its columns are unknown, so the layout has to stay empty.
    const bool table = c.format == FileFormat::AntScopeCsv || c.format == FileFormat::AimCsv
        || c.format == FileFormat::VnaJCsv || c.format == FileFormat::NanoVnaAppCsv;
    EXPECT_EQ(detected.layout.has_value(), table);
}

// The UTF-16 case passes its length, 14: two bytes of mark and six characters of two bytes each.
// Its literal is split so that "\xFE" does not take in the "1" after it, nor "\0" the "0" after
// it, as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Contents, DetectionTest,
    ::testing::Values(
        DetectionCase{"a Touchstone name, whatever it holds", "a.s1p", "#Frequency(MHz);R;X\n14,50,0\n",
                      FileFormat::Touchstone},
        DetectionCase{"a two-port name", "amp.S2P", "CITIFILE A.01.00\n", FileFormat::Touchstone},
        DetectionCase{"an option line after comments", "a.txt", "! VNA\n# MHz S RI R 50\n14 0 0\n",
                      FileFormat::Touchstone},
        DetectionCase{"blank separated numbers", "a.txt", "\n\n14000000 0.1 0.2\n", FileFormat::Touchstone},
        DetectionCase{"an empty file", "a.txt", "", FileFormat::Touchstone},
        DetectionCase{"an empty .out", "dipole.out", "", FileFormat::NecOutput},
        DetectionCase{"AntScope2 with a mark and CR LF", "x.dat", "\xEF\xBB\xBF#Frequency(kHz);R;X\r\n14000,50,0\r\n",
                      FileFormat::AntScopeCsv},
        DetectionCase{"AntScope2's header in small letters, no #", "x.csv", "frequency(ghz),r,x\n0.014,50,0\n",
                      FileFormat::AntScopeCsv},
        DetectionCase{"the .asd JSON", "x.json", "  {\"DotsNumber\": 1,", FileFormat::AntScopeAsd},
        DetectionCase{"AIM rows after a blank line", "x.csv", "\n14.0,1.1,50,2,50,2,0.02,34,0.1\n",
                      FileFormat::AimCsv},
        DetectionCase{"AIM rows closed by a comma", "x.csv", "14.0,1.1,50,2,50,2,0.02,34,0.1,\n",
                      FileFormat::AimCsv},
        DetectionCase{"eight numbers are no AIM row", "x.csv", "14.0,1.1,50,2,50,2,0.02,34\n", FileFormat::Table},
        DetectionCase{"vna/J", "x.csv", "Frequency(Hz),Return Loss(dB),Phase(deg),Rs,SWR,Xs,|Z|,Theta\n1,2,3,4,5,6,7,8\n",
                      FileFormat::VnaJCsv},
        DetectionCase{"NanoVNA-App", "x.csv", "   14000000;0.1;0.2;0;0;0;0;0.1;0.2\n", FileFormat::NanoVnaAppCsv},
        DetectionCase{"NanoVNA-App in UTF-16", "x.csv", std::string("\xFF\xFE" "1\0;\0" "0\0;\0" "0\0\n\0", 14),
                      FileFormat::NanoVnaAppCsv},
        DetectionCase{"nec2c's banner", "x.txt",
                      "\n   |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |\n", FileFormat::NecOutput},
        DetectionCase{"NEC blocks without the banner", "x.txt",
                      "FREQUENCY= 1.4E+01 MHZ\n ANTENNA INPUT PARAMETERS\n", FileFormat::NecOutput},
        DetectionCase{"a CITIfile in small letters", "x.txt", "citifile a.01.00\n", FileFormat::Citifile},
        DetectionCase{"a table of another header", "x.csv", "Freq;SWR\n3,5;1,2\n", FileFormat::Table},
        DetectionCase{"a table after comment lines", "x.txt", "# exported\n! by hand\nMHz\tR\tX\n", FileFormat::Table},
        DetectionCase{"blank separated numbers in a .csv", "x.csv", "14 50 0\n", FileFormat::Table}));

// What a dropped folder's files are loaded by: a format named by the file,
// not guessed at.
struct ToldCase {
    const char* why;
    std::string name;
    std::string bytes;
    // True when the name or the text identifies the format, false when detection merely falls back
    // on the likeliest one.
    bool told;
};

void PrintTo(const ToldCase& c, std::ostream* os)
{
    *os << c.why;
}

class ToldTest : public ::testing::TestWithParam<ToldCase> {};

TEST_P(ToldTest, TellsANamedFormatFromAGuess)
{
    const ToldCase& c = GetParam();
    // The format is not compared here, because a guess has one too: blank separated numbers in
    // "a.txt" are Touchstone in the suite above, yet told must be false for them.
    EXPECT_EQ(detectFormat(touchstone::TextLines::fromBytes(c.bytes, c.name)).told, c.told);
}

// Not every extension is enough: an empty "a.S3P" is told, but "build.out" without NEC text is
// not. JSON named .json has to show measurement keys, while under .asd a "Version" key will do.
INSTANTIATE_TEST_SUITE_P(
    Contents, ToldTest,
    ::testing::Values(ToldCase{"a Touchstone name", "a.S3P", "", true},
                      ToldCase{"an option line", "a.txt", "! VNA\n# MHz S RI R 50\n14 0 0\n", true},
                      ToldCase{"a Touchstone 2 keyword", "a.txt", "[Version] 2.0\n", true},
                      ToldCase{"blank separated numbers", "a.txt", "14000000 0.1 0.2\n", false},
                      ToldCase{"comment lines alone", "a.txt", "# notes\n! more\n", false},
                      ToldCase{"a README", "README.md", "# Notes\n- the 20 m dipole\n", false},
                      ToldCase{"an .out of something else", "build.out", "compiled in 3 s\n", false},
                      ToldCase{"nec2c's banner", "x.txt", "   |  NUMERICAL ELECTROMAGNETICS CODE (nec2c) |\n", true},
                      ToldCase{"JSON of something else", "settings.json", "{\"colour\": \"red\"}\n", false},
                      ToldCase{"JSON of measurements", "sweep.json", "{\"DotsNumber\": 1, \"Measurements\": [", true},
                      ToldCase{"JSON named .asd", "sweep.asd", "{\"Version\": 2,\n", true},
                      ToldCase{"a CITIfile", "lab.data", "CITIFILE A.01.00\n", true},
                      ToldCase{"AntScope2's header", "x.csv", "#Frequency(MHz);R;X\n14,50,0\n", true},
                      ToldCase{"NanoVNA-App's row", "x.csv", " 14000000;0.1;0.2\n", true},
                      ToldCase{"a table of unknown columns", "x.csv", "a;b\n1;2\n", false}));

TEST(Detection, NamesTheHeaderOfAnUnknownTable)
{
    const DetectedFormat detected
        = detectFormat(touchstone::TextLines::fromBytes("# exported\r\n\r\n  Freq;SWR  \r\n3,5;1,2\r\n", "x.csv"));
    EXPECT_EQ(detected.firstLine, "Freq;SWR");
    EXPECT_EQ(detected.firstLineNumber, 3u);
}

} // namespace
} // namespace formats
