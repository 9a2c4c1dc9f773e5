/*
 * Pins down the text form of a feedline that parseLineDescription reads, in two tables. Accepted
 * texts are either a preset with a length or a set of key=value parts, both with an optional add
 * or remove at the end, and are compared field by field with the Feedline they must give. Rejected
 * texts must throw LineDescriptionError with the exact message listed. A new rule of the syntax
 * needs a row in one of the tables, and a reworded message needs its row changed too.
 */
#include "rf/line_description.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

// The name is the spelling expected back, which can differ from the one in the text: rg-58c/u must
// return as RG-58C/U, and a line given by keys is called Custom.
struct AcceptedCase {
    std::string text;
    std::string name;
    Feedline line;
};

// GoogleTest finds this overload through the argument's namespace and prints the text as the
// parameter, instead of the bytes of the struct.
void PrintTo(const AcceptedCase& c, std::ostream* out)
{
    *out << c.text;
}

class AcceptedDescription : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedDescription, GivesTheLine)
{
    const AcceptedCase& c = GetParam();
    const LineDescription described = parseLineDescription(c.text);
    EXPECT_EQ(described.name, c.name);
    EXPECT_EQ(described.line.characteristicImpedance, c.line.characteristicImpedance);
    EXPECT_EQ(described.line.velocityFactor, c.line.velocityFactor);
    // A length given in feet is multiplied by metresPerFoot, so the last bits may differ from the
    // table's product; the other numbers are taken as written and must be equal.
    EXPECT_DOUBLE_EQ(described.line.length, c.line.length);
    EXPECT_EQ(described.line.loss1.frequency, c.line.loss1.frequency);
    EXPECT_EQ(described.line.loss1.decibels, c.line.loss1.decibels);
    EXPECT_EQ(described.line.loss2.frequency, c.line.loss2.frequency);
    EXPECT_EQ(described.line.loss2.decibels, c.line.loss2.decibels);
    EXPECT_EQ(described.line.direction, c.line.direction);
}

// Short names that keep the rows below readable; Remove is also what a text without a direction
// must give.
constexpr LineDirection Remove = LineDirection::Remove;
constexpr LineDirection Add = LineDirection::Add;

// The rows cover spaces around parts and signs, upper and lower case, lengths with m, ft or no
// unit, and keys in any order. Limits that still count as valid are here too: length 0, vf=1 and a
// loss of 0 dB. Loss points keep the order of the text, so 144:5.5/1.8:0.4 leaves 144 MHz as
// loss1. Tests are numbered because the texts hold characters that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedDescription,
    ::testing::Values(
        AcceptedCase{"RG-213/U,30", "RG-213/U", {50.0, 0.66, 30.0, {10.0, 2.0}, {100.0, 6.9}, Remove}},
        AcceptedCase{"rg-58c/u,12.5,add", "RG-58C/U", {50.0, 0.66, 12.5, {10.0, 4.9}, {100.0, 16.1}, Add}},
        AcceptedCase{"LMR-400,0,remove", "LMR-400", {50.0, 0.85, 0.0, {10.0, 1.3}, {100.0, 3.9}, Remove}},
        AcceptedCase{"450-ohm window line, 100ft , ADD", "450-ohm window line",
                     {450.0, 0.91, 100.0 * metresPerFoot, {10.0, 0.3}, {100.0, 1.0}, Add}},
        AcceptedCase{"RG-59,20 m", "RG-59", {75.0, 0.66, 20.0, {10.0, 3.6}, {100.0, 11.2}, Remove}},
        AcceptedCase{"zc=50,vf=0.66,loss=10:2/100:6.9,len=30", "Custom",
                     {50.0, 0.66, 30.0, {10.0, 2.0}, {100.0, 6.9}, Remove}},
        AcceptedCase{"len=1e1,loss=144:5.5/1.8:0.4,vf=1,zc=93,add", "Custom",
                     {93.0, 1.0, 10.0, {144.0, 5.5}, {1.8, 0.4}, Add}},
        AcceptedCase{"ZC = 75 , VF=.8, loss=3.5 : 0 / 30 : 0, len=328.084ft", "Custom",
                     {75.0, 0.8, 328.084 * metresPerFoot, {3.5, 0.0}, {30.0, 0.0}, Remove}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct RejectedCase {
    std::string text;
    std::string message;
};

void PrintTo(const RejectedCase& c, std::ostream* out)
{
    *out << c.text;
}

class RejectedDescription : public ::testing::TestWithParam<RejectedCase> {};

// Only LineDescriptionError is caught, so another exception type escapes the body and GoogleTest
// reports it as a failure.
TEST_P(RejectedDescription, NamesTheBadPart)
{
    try {
        parseLineDescription(GetParam().text);
        FAIL() << "accepted";
    } catch (const LineDescriptionError& error) {
        // The whole message is compared, so adding or renaming a preset also changes the rows that
        // list the presets.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Tail shared by the messages about an empty part; each row puts the quoted input in front of it.
const std::string emptyPart = " has an empty part; give PRESET,LEN or zc=..,vf=..,loss=F1:A1/F2:A2,len=..";

// Similar mistakes must stay apart in their messages. 1e999 is out of range, nan and -3ft are read
// as numbers but are no valid length, and 30yd is no number at all. A lone add is looked up as a
// preset, while RG-213/U,add is told that its length is missing. Values that are wrong inside a
// key part are quoted with the whole part, and the control character 0x1B must appear escaped as
// \x1B.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedDescription,
    ::testing::Values(
        RejectedCase{"", "\"\"" + emptyPart},
        RejectedCase{"RG-213/U,30,", "\"RG-213/U,30,\"" + emptyPart},
        RejectedCase{"RG-214,30",
                     "unknown line preset \"RG-214\"; the presets are \"RG-58C/U\", \"RG-8X\", \"RG-213/U\", "
                     "\"LMR-400\", \"RG-59\", \"450-ohm window line\""},
        RejectedCase{"add", "unknown line preset \"add\"; the presets are \"RG-58C/U\", \"RG-8X\", \"RG-213/U\", "
                            "\"LMR-400\", \"RG-59\", \"450-ohm window line\""},
        RejectedCase{"RG-213/U", "\"RG-213/U\" needs a length: PRESET,LEN"},
        RejectedCase{"RG-213/U,add", "\"RG-213/U\" needs a length: PRESET,LEN"},
        RejectedCase{"RG-213/U,30,both", "\"both\" follows the length; only add or remove may"},
        RejectedCase{"RG-213/U,thirty", "\"thirty\" is not a number"},
        RejectedCase{"RG-213/U,30yd", "\"30yd\" is not a number"},
        RejectedCase{"RG-213/U,-3ft", "\"-3ft\": the length must be a number, 0 or more"},
        RejectedCase{"RG-213/U,1e999", "\"1e999\" is out of range"},
        RejectedCase{"RG-213/U,nan", "\"nan\": the length must be a number, 0 or more"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:6.9", "the line lacks len="},
        RejectedCase{"zc=50,len=3", "the line lacks vf=, loss="},
        RejectedCase{"zc=50,vf=0.66,z0=50,loss=10:2/100:6.9,len=3", "\"z0=50\" is none of zc=, vf=, loss=, len="},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:6.9,len=3,RG-58C/U", "\"RG-58C/U\" is none of zc=, vf=, loss=, len="},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:6.9,len", "\"len\" is none of zc=, vf=, loss=, len="},
        RejectedCase{"zc=50,vf=0.66,vf=0.7,loss=10:2/100:6.9,len=3", "\"vf=0.7\" gives vf= a second time"},
        RejectedCase{"zc=fifty,vf=0.66,loss=10:2/100:6.9,len=3", "\"zc=fifty\": \"fifty\" is not a number"},
        RejectedCase{"zc=50,vf=1.2,loss=10:2/100:6.9,len=3",
                     "\"vf=1.2\": the velocity factor must be a number above 0 and at most 1"},
        RejectedCase{"zc=-50,vf=0.66,loss=10:2/100:6.9,len=3",
                     "\"zc=-50\": the characteristic impedance must be a number of ohms above 0"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2,len=3", "\"loss=10:2\" is not loss=F1:A1/F2:A2 (MHz:dB per 100 m)"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100,len=3",
                     "\"loss=10:2/100\" is not loss=F1:A1/F2:A2 (MHz:dB per 100 m)"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:x,len=3", "\"loss=10:2/100:x\": \"x\" is not a number"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/10:6.9,len=3",
                     "\"loss=10:2/10:6.9\": the second loss frequency must differ from the first"},
        RejectedCase{"zc=50,vf=0.66,loss=10:-2/100:6.9,len=3",
                     "\"loss=10:-2/100:6.9\": the loss at the first frequency must be a number of dB per 100 m, 0 or "
                     "more"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:6.9,len=-1m",
                     "\"len=-1m\": the length must be a number, 0 or more"},
        RejectedCase{"zc=50,vf=0.66,loss=10:2/100:6.9,len=3\x1b", "\"len=3\\x1B\": \"3\\x1B\" is not a number"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace rf
