/*
 * Checks messageNamingFile, which appends the line number and file name to an error's message.
 * Each row pairs an Error and a file name with the exact text expected back; an Error built
 * without a line number must come back unchanged.
 */
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <string>

namespace touchstone {
namespace {

struct PlaceCase {
    std::string name;
    Error error;
    std::string fileName;
    std::string shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// case fails, instead of a dump of the struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ErrorPlaceTest, NamesTheFileAndLineAfterTheMessage)
{
    EXPECT_EQ(messageNamingFile(GetParam().error, GetParam().fileName), GetParam().shown);
}

// GoogleTest makes this the last part of the test's name, so names must be unique here and hold
// only letters, digits and underscores.
std::string placeCaseName(const ::testing::TestParamInfo<PlaceCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, ErrorPlaceTest,
    ::testing::Values(
        PlaceCase{"NumberError", Error("\"0.1x\" is an invalid float", 12), "vertical-20m.s1p",
                  "\"0.1x\" is an invalid float (line 12 of vertical-20m.s1p)"},
        PlaceCase{"FirstLine", Error("Floating point overflow", 1), "a.s1p",
                  "Floating point overflow (line 1 of a.s1p)"},
        PlaceCase{"NonAsciiName", Error("x", 123456789), "m\xC3\xA5ling \xC3\xA6\xC3\xB8\xC3\xA5.s1p",
                  "x (line 123456789 of m\xC3\xA5ling \xC3\xA6\xC3\xB8\xC3\xA5.s1p)"},
        // Opening errors name the whole path already.
        PlaceCase{"WholeFileErrorUnchanged", Error("Unable to open file \"/x/a.s1p\": No such file or directory"),
                  "a.s1p", "Unable to open file \"/x/a.s1p\": No such file or directory"}),
    placeCaseName);

} // namespace
} // namespace touchstone
