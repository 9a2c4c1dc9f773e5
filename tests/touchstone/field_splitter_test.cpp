/*
 * Checks how FieldSplitter cuts a line into fields at blanks and tabs, and how quotes keep those
 * characters inside a field. fieldsOf collects the fields of a line, and the rows compare them,
 * quotes included, with those expected.
 */
#include "touchstone/field_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touchstone {
namespace {

// Copies each view that next hands out until it returns false.
std::vector<std::string> fieldsOf(std::string_view line)
{
    std::vector<std::string> fields;
    FieldSplitter splitter(line);
    std::string_view field;
    while (splitter.next(field))
        fields.emplace_back(field);
    return fields;
}

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << '[' << c.line << ']';
}

class FieldSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplitterTest, SplitsAtBlanksAndTabsOutsideQuotes)
{
    EXPECT_EQ(fieldsOf(GetParam().line), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, FieldSplitterTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"a", {"a"}},
                      SplitCase{"1 2 3", {"1", "2", "3"}}, SplitCase{"  1\t\t 2 \t3  ", {"1", "2", "3"}},
                      SplitCase{"a\x01z b\vc\fd", {"a\x01z", "b\vc\fd"}}, SplitCase{"a,b;c", {"a,b;c"}}));

// A quote may open in the middle of a field, and only the same mark closes it; one left open takes
// the rest of the line. In the row with 'a "b' the double quote is plain text, while the one after
// c opens a quote that never closes, so c" d stays one field.
INSTANTIATE_TEST_SUITE_P(
    Quotes, FieldSplitterTest,
    ::testing::Values(SplitCase{"'x y' z", {"'x y'", "z"}}, SplitCase{"a\"b c\"d e", {"a\"b c\"d", "e"}},
                      SplitCase{"\"a\"\"b c\" d", {"\"a\"\"b c\"", "d"}},
                      SplitCase{"\"\" x", {"\"\"", "x"}},
                      SplitCase{"'a \"b' c\" d", {"'a \"b'", "c\" d"}},
                      SplitCase{"14E6 \"0.2 -0.1", {"14E6", "\"0.2 -0.1"}},
                      SplitCase{"1 2 3 ' x", {"1", "2", "3", "' x"}},
                      SplitCase{"\"\"\" a b", {"\"\"\" a b"}}));

} // namespace
} // namespace touchstone
