/*
 * Checks the text form of a band plan in both directions. Tables of good and bad texts go through
 * rf::parseBandFile, which must give the bands in file order or throw an error with the expected
 * line and message. Plans then go through rf::bandFileText and back, and plans that would not
 * survive that trip must be refused.
 */
#include "rf/band_file.h"

#include "expect_bands.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using rf::Band;
using rf::BandPlan;

namespace {

struct GoodFile {
    const char* name;
    std::string text;
    BandPlan bands;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const GoodFile& c, std::ostream* out)
{
    *out << c.name;
}

class GoodBandFiles : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodBandFiles, GiveTheirBandsInFileOrder)
{
    expectBands(rf::parseBandFile(GetParam().text), GetParam().bands);
}

// Has to stand above goodFiles: both are set up at run time, in the order of their definitions,
// and goodFiles copies this plan.
const BandPlan twoBands = {{"40 m", 7.0, 7.3}, {"20 m", 14.0, 14.35}};

// A hex escape takes in all hex digits after it, so the byte order mark is a literal of its own;
// otherwise the 4 of "40 m" would join \xBF. In CommentsAndBlankLines, "#20 m" shows that a
// comment can hide a whole band, and "14.35#" that it needs no blank before it.
const std::vector<GoodFile> goodFiles = {
    {"Plain", "40 m\t7.0\t7.3\n20 m\t14\t14.35\n", twoBands},
    {"NoLineEndAtTheEnd", "40 m\t7.0\t7.3\n20 m\t14\t14.35", twoBands},
    {"CommentsAndBlankLines",
     "# my bands\n\n40 m\t7.0\t7.3  # phone and CW\n   \n\t\n#20 m\t1\t2\n20 m\t14\t14.35#\n\n", twoBands},
    {"CrLfLineEnds", "40 m\t7.0\t7.3\r\n\r\n20 m\t14\t14.35\r\n", twoBands},
    {"CrLineEnds", "40 m\t7.0\t7.3\r20 m\t14\t14.35\r", twoBands},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF" "40 m\t7.0\t7.3\n20 m\t14\t14.35\n", twoBands},
    {"EdgesPartedByBlanksOrSeveralTabs", "40 m\t7.0 7.3\n20 m\t\t14\t\t14.35   \n", twoBands},
    {"BlanksAroundTheName", "  40 m \t7.0\t7.3\n20 m\t14\t14.35\n", twoBands},
    {"OverlappingAndOutOfOrder", "b\t14\t15\na\t7\t14.5\n", {{"b", 14.0, 15.0}, {"a", 7.0, 14.5}}},
    {"Utf8Name", "Bänd ½\t0.5\t0.6\n", {{"Bänd ½", 0.5, 0.6}}},
    {"Empty", "", {}},
    {"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
    {"OnlyCommentsAndBlankLines", "# nothing yet\n\n   # still nothing\r\n", {}},
};

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, GoodBandFiles, testing::ValuesIn(goodFiles),
                         [](const testing::TestParamInfo<GoodFile>& info) { return info.param.name; });

struct BadFile {
    const char* name;
    std::string text;
    // Counted from 1; 0 is for an error of the whole text, such as a wrong encoding.
    std::size_t line;
    const char* message; // a part of it
};

void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

class BadBandFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadBandFiles, AreRefusedWithTheLineAndWhy)
{
    const BadFile& c = GetParam();
    try {
        rf::parseBandFile(c.text);
        FAIL() << "no error";
    } catch (const rf::BandFileError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

const std::vector<BadFile> badFiles = {
    {"BadNumberAfterACommentAndABlankLine", "# bands\n\n40 m\t7,0\t7.3\n", 3,
     "The lower edge \"7,0\" is not a number in MHz"},
    {"LowerEdgeAboveUpper", "40 m\t7.0\t7.3\n20 m\t14.35\t14\n", 2,
     "The lower edge 14.35 MHz is not below the upper edge 14 MHz"},
    {"LowerEdgeEqualToUpper", "20 m\t14\t14.0\n", 1, "is not below the upper edge"},
    {"MissingUpperEdge", "40 m\t7.0\n", 1, "The upper edge is missing"},
    {"MissingBothEdges", "40 m\t  # later\n", 1, "The lower edge is missing"},
    {"NoTabAfterTheName", "40 m 7.0 7.3\n", 1, "No tab after the band name"},
    {"NameOnly", "\n40 m\n", 2, "No tab after the band name"},
    {"EmptyName", "\t7.0\t7.3\n", 1, "The band has no name"},
    {"TextAfterTheUpperEdge", "40 m\t7.0\t7.3\tCW\n", 1, "Unexpected text after the upper edge: \"CW\""},
    {"NotFinite", "40 m\t7.0\tinf\n", 1, "is not a finite number"},
    {"RepeatedName", "40 m\t7.0\t7.2\n20 m\t14\t14.35\n40 m\t7.0\t7.3\n", 3, "Another band is already named \"40 m\""},
    {"LineCountedOnceForCrLf", "a\t1\t2\r\n\r\n# c\r\nb\t2\tx\r\n", 4, "\"x\" is not a number"},
    {"LineCountedForEachCr", "a\t1\t2\r\rb\t2\tx\r", 3, "\"x\" is not a number"},
    {"ByteOrderMarkIsNotALine", "\xEF\xBB\xBF" "a\t2\t1\n", 1, "is not below"},
    {"Latin1Name", "B\xE4nd\t1\t2\n", 1, "is not UTF-8 text"},
    {"Utf16LittleEndian", std::string("\xFF\xFE" "a\0\t\0" "1\0", 8), 0, "UTF-16"},
    {"Utf16BigEndian", std::string("\xFE\xFF\0a\0\t\0" "1", 8), 0, "UTF-16"},
};

INSTANTIATE_TEST_SUITE_P(Files, BadBandFiles, testing::ValuesIn(badFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(BandFileError, NamesTheLineAndFileAsTheReaderDoes)
{
    try {
        rf::parseBandFile("# mine\n40 m\t7.3\t7.0\n");
        FAIL() << "no error";
    } catch (const touchstone::Error& error) {
        // The message gives the edges in their shortest form, 7.0 as 7, and messageNamingFile
        // appends the line and the file.
        EXPECT_EQ(touchstone::messageNamingFile(error, "bands.txt"),
                  "The lower edge 7.3 MHz is not below the upper edge 7 MHz (line 2 of bands.txt)");
    }
}

class WrittenBandFiles : public testing::TestWithParam<BandPlan> {};

TEST_P(WrittenBandFiles, ReadBackToTheSamePlan)
{
    expectBands(rf::parseBandFile(rf::bandFileText(GetParam())), GetParam());
}

// The last plan holds doubles with no short decimal form: 0.1 + 0.2 is 0.30000000000000004, so
// writing too few digits would change it. Its third name has blanks and ends in a digit, which
// only the tab parts from the lower edge.
INSTANTIATE_TEST_SUITE_P(Plans, WrittenBandFiles,
                         testing::Values(rf::presetBands(rf::PresetPlan::BuiltIn),
                                         rf::presetBands(rf::PresetPlan::IaruRegion1),
                                         rf::presetBands(rf::PresetPlan::IaruRegion2),
                                         rf::presetBands(rf::PresetPlan::IaruRegion3), BandPlan{},
                                         BandPlan{{"thirds", 1.0 / 3.0, 2.0 / 3.0},
                                                  {"sum", 0.1 + 0.2, 1e-7 + 1e3},
                                                  {"Bänd ½ 2", 0.0, 1e300}}));

TEST(WrittenBandFile, IsOneTabSeparatedLineABandAfterAComment)
{
    // The <TAB> in the first line is plain text, not a tab character. The # makes that line a
    // comment, so it adds no band when read back.
    EXPECT_EQ(rf::bandFileText({{"60 m", 5.3515, 5.3665}, {"23 cm", 1240.0, 1300.0}}),
              "# name<TAB>lower MHz<TAB>upper MHz\n"
              "60 m\t5.3515\t5.3665\n"
              "23 cm\t1240\t1300\n");
}

TEST(WrittenBandFile, IsRefusedForAPlanThatWouldNotReadBack)
{
    // A # starts a comment, so the second line would be cut to "a" and have no tab. The next plan
    // repeats a name, which the parser refuses, and in the last the tab would end the name early
    // and leave "here" as the lower edge.
    EXPECT_THROW(rf::bandFileText({{"a", 1.0, 2.0}, {"a # b", 3.0, 4.0}}), std::invalid_argument);
    EXPECT_THROW(rf::bandFileText({{"a", 1.0, 2.0}, {"a", 3.0, 4.0}}), std::invalid_argument);
    EXPECT_THROW(rf::bandFileText({{"tab\there", 1.0, 2.0}}), std::invalid_argument);
}

} // namespace
