/*
 * Checks the text form of a table layout in both directions. An accepted text is parsed, written
 * in its canonical form and parsed again; a refused one must throw LayoutError with the exact
 * message. An empty canonical text in a case chooses the second path.
 */
#include "formats/table_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace formats {
namespace {

struct LayoutTextCase {
    std::string text;
    std::string canonical; // empty: refused
    std::string error = "";
};

class LayoutTextTest : public ::testing::TestWithParam<LayoutTextCase> {};

TEST_P(LayoutTextTest, ReadsAndWritesTheColumns)
{
    const LayoutTextCase& c = GetParam();
    if (c.canonical.empty()) {
        try {
            parseTableLayout(c.text);
            // Without this a wrongly accepted text would pass unnoticed, since the catch below
            // would never run.
            FAIL() << "taken: " << c.text;
        } catch (const LayoutError& error) {
            // Only LayoutError is caught; another exception type leaves the test body and
            // GoogleTest reports it as a failure.
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        return;
    }
    const TableLayout layout = parseTableLayout(c.text);
    EXPECT_EQ(tableLayoutText(layout), c.canonical);
    // The canonical text must lose nothing: reading it back has to give an equal layout, including
    // separator, skipped lines and z0.
    EXPECT_EQ(parseTableLayout(tableLayoutText(layout)), layout);
}

// Canonical text has keys in small letters and a fixed order, and spells out the unit:
// "F=4:khz,IM=3,RE=2" becomes "f=4:kHz,re=2,im=3", and "f=1" becomes "f=1:MHz". A closing comma is
// refused, because it leaves an empty item that is not KEY=VALUE.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutTextTest,
    ::testing::Values(LayoutTextCase{"f=1:MHz,r=2,x=3", "f=1:MHz,r=2,x=3"},
                      LayoutTextCase{"F=4:khz,IM=3,RE=2", "f=4:kHz,re=2,im=3"},
                      LayoutTextCase{"f=1,swr=5,sep=;,skip=2", "f=1:MHz,swr=5,sep=semicolon,skip=2"},
                      LayoutTextCase{"f=2:GHz,r=1,x=3,sep=comma,z0=75", "f=2:GHz,r=1,x=3,sep=comma,z0=75"},
                      LayoutTextCase{"f=1:Hz,r=2,x=3,sep=tab,z0=12.5", "f=1:Hz,r=2,x=3,sep=tab,z0=12.5"},
                      LayoutTextCase{"f=1,r=2,x=3,sep=|", "f=1:MHz,r=2,x=3,sep=|"},
                      LayoutTextCase{"r=2,x=3", "", "f= must name the frequency's column"},
                      LayoutTextCase{"f=1,r=2", "", "r= and x= go together"},
                      LayoutTextCase{"f=1,r=2,x=3,swr=4", "", "give r= and x=, or re= and im=, or swr= alone"},
                      LayoutTextCase{"f=0,swr=2", "", "f= needs a column number from 1 to 1000, not \"0\""},
                      LayoutTextCase{"f=1:MHZ,swr=2x", "", "swr= needs a column number from 1 to 1000, not \"2x\""},
                      LayoutTextCase{"f=1:THz,swr=2", "", "the frequency's unit must be Hz, kHz, MHz or GHz, not \"THz\""},
                      LayoutTextCase{"f=1,swr=2,sep=", "",
                                     "sep= needs comma, semicolon, tab, blank or one character, not \"\""},
                      LayoutTextCase{"f=1,swr=2,z0=-50", "", "z0= needs a resistance in ohms above 0, not \"-50\""},
                      LayoutTextCase{"f=1,swr=2,skip=a", "", "skip= needs a number of lines, not \"a\""},
                      LayoutTextCase{"f=1,swr=2,", "", "\"\" is not KEY=VALUE"},
                      LayoutTextCase{"f=1,phase=2", "", "unknown key \"phase\" (f, r, x, re, im, swr, sep, skip, z0)"}));

} // namespace
} // namespace formats
