/*
 * Gives the first lines of a table to guessTableLayout and compares the suggested columns as the
 * text tableLayoutText writes, so a failure here can come from either function.
 */
#include "formats/table_guess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

struct GuessCase {
    std::vector<std::string> lines;
    std::string layout;
};

class TableGuessTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(TableGuessTest, SuggestsTheColumnsTheFirstLinesTell)
{
    EXPECT_EQ(tableLayoutText(guessTableLayout(GetParam().lines)), GetParam().layout);
}

// Without a header the values decide: 14000000 is taken as Hz and 14.0 as MHz, two columns as
// frequency and SWR, three or more as frequency, R and X. In "3,5;1,2" the semicolon separates and
// the commas are decimal. No lines at all give the default columns without a separator.
INSTANTIATE_TEST_SUITE_P(
    Lines, TableGuessTest,
    ::testing::Values(GuessCase{{"Freq;SWR", "3,5;1,2"}, "f=1:MHz,swr=2,sep=semicolon"},
                      GuessCase{{"Frequency [kHz]\tVSWR", "3500\t1.2"}, "f=1:kHz,swr=2,sep=tab"},
                      GuessCase{{"No,SWR,Freq(Hz),X,R", "1,1.5,14000000,3,50"}, "f=3:Hz,r=5,x=4,sep=comma"},
                      GuessCase{{"f re im", "14000000 0.1 0.2"}, "f=1:Hz,re=2,im=3,sep=blank"},
                      GuessCase{{"Frequenz;Wert", "7,1;1,5"}, "f=1:MHz,swr=2,sep=semicolon"},
                      // No header: the frequency's size tells its unit.
                      GuessCase{{"14000000,50,2"}, "f=1:Hz,r=2,x=3,sep=comma"},
                      GuessCase{{"14.0 50 2 0.1"}, "f=1:MHz,r=2,x=3,sep=blank"},
                      GuessCase{{"3.5;1.4"}, "f=1:MHz,swr=2,sep=semicolon"},
                      GuessCase{{"Messung", "Punkt A;7,1;1,5"}, "f=1:MHz,r=2,x=3,sep=semicolon"},
                      GuessCase{{}, "f=1:MHz,r=2,x=3"}));

} // namespace
} // namespace formats
