/*
 * Reads whole sample files from the fixtures folder and compares their points and error text with
 * those expected. readFixture opens a file, passes its lines to ReadS1PPoints and keeps both the
 * points delivered and the message of an Error, so a row can ask for points followed by an error.
 * The rows cover encodings and line ends, option lines, and numbers that the chosen NumberFormat
 * refuses.
 */
#include "reader_test_support.h"

#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace touchstone {
namespace {

// The build must define this macro as a string with the folder's path.
const std::filesystem::path fixtures = TOUCHSTONE_FIXTURES_DIR;

struct FileResult {
    std::vector<VswrPoint> points;
    std::string error;
};

// Points delivered before an Error stay in the result; an empty error means that none was thrown.
FileResult readFixture(const std::string& name, const NumberFormat& format)
{
    FileResult result;
    TextLines lines;
    try {
        readTextFile(fixtures / name, lines);
        ReadS1PPoints(lines, format, [&](const VswrPoint& point) { result.points.push_back(point); });
    } catch (const Error& error) {
        result.error = error.what();
    }
    return result;
}

// Takes the frequency in hertz, while the resulting point holds megahertz: 14000000 becomes 14.
VswrPoint reference(double hertz, double re, double im)
{
    VswrPoint point{};
    testing::referencePoint(hertz, re, im, point);
    return point;
}

struct FixtureCase {
    std::string file;
    NumberFormat format;
    std::vector<VswrPoint> points;
    std::string error;
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.file << " with '" << c.format.decimalSeparator << "' '" << c.format.thousandsSeparator << '\'';
}

class FixtureFileTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureFileTest, ReadsLikeTheProgram)
{
    const FixtureCase& c = GetParam();
    const FileResult result = readFixture(c.file, c.format);
    EXPECT_EQ(result.error, c.error);
    // Stops the test on a different count, since the loop below indexes both vectors.
    ASSERT_EQ(result.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(result.points[i].frequency, c.points[i].frequency) << "point " << i;
        // VSWR goes through more arithmetic than the frequency, so it gets a fixed tolerance.
        EXPECT_NEAR(result.points[i].vswr, c.points[i].vswr, 1e-12) << "point " << i;
    }
}

const NumberFormat pointAndComma{'.', ','};

// Shared by the rows below, and defined above them because objects in one source file are
// initialised from top to bottom. The plain pairs are megahertz and VSWR.
const std::vector<VswrPoint> hertzRealImaginaryPoints{
    reference(13900000, 0.2, -0.1), reference(14000000, 0.1, 0.05), {14.1, 1.0}, {14.3, 20.0}, {14.35, 3.0}};

// The same sweep in several encodings and line ends, so one list of points serves all the rows.
INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLineEnds, FixtureFileTest,
    ::testing::Values(FixtureCase{"hz_ri_lf.s1p", pointAndComma, hertzRealImaginaryPoints, ""},
                      FixtureCase{"hz_ri_crlf.s1p", pointAndComma, hertzRealImaginaryPoints, ""},
                      FixtureCase{"hz_ri_cr_no_final_end.s1p", pointAndComma, hertzRealImaginaryPoints, ""},
                      FixtureCase{"hz_ri_utf8_bom.s1p", pointAndComma, hertzRealImaginaryPoints, ""},
                      FixtureCase{"hz_ri_utf16le_bom.s1p", pointAndComma, hertzRealImaginaryPoints, ""},
                      FixtureCase{"hz_ri_utf16be_bom.s1p", pointAndComma, hertzRealImaginaryPoints, ""}));

// A reflection of magnitude 0.1 gives the VSWR (1 + 0.1) / (1 - 0.1), written here as 1.1 / 0.9.
INSTANTIATE_TEST_SUITE_P(
    OptionLines, FixtureFileTest,
    ::testing::Values(
        FixtureCase{"mhz_ma.s1p", pointAndComma, {{7.0, 3.0}, {14.0, 3.0}, {21.0, 3.0}}, ""},
        FixtureCase{"ghz_db.s1p", pointAndComma, {{500.0, 3.0}, {1000.0, 1.1 / 0.9}}, ""},
        FixtureCase{"z_version1.s1p", pointAndComma, {{10.0, 3.0}, {20.0, 1.0}}, ""},
        FixtureCase{"z_version2.ts", pointAndComma, {{10.0, 3.0}, {20.0, 1.0}}, ""},
        FixtureCase{"two_port.s2p", pointAndComma, {reference(1e6, 0.2, -0.1), reference(2e6, 0.1, 0.05)}, ""},
        FixtureCase{"h_parameter.s2p", pointAndComma, {},
                    "Unsupported option line \"# MHz H RI R 50\": parameter H cannot be shown as VSWR, only S, Y "
                    "and Z can"}));

// The file with decimal commas appears twice: with "." as the decimal separator its first value
// stops the reading before any point, with "," it gives both points.
INSTANTIATE_TEST_SUITE_P(
    Errors, FixtureFileTest,
    ::testing::Values(
        FixtureCase{"glued_comment.s1p", pointAndComma, {reference(1e6, 0.2, -0.1)},
                    "\"0.05!glued\" is an invalid float"},
        FixtureCase{"decimal_comma.s1p", pointAndComma, {}, "\"0,2\" is an invalid float"},
        FixtureCase{"decimal_comma.s1p", NumberFormat{',', ' '}, {reference(14e6, 0.2, -0.1), reference(14.1e6, 0.2, -0.1)},
                    ""}));

} // namespace
} // namespace touchstone
