/*
 * Checks that a sweep file is found and read, and a missing one named correctly in the error, when
 * folder and file names hold letters outside ASCII. Each test gets its own temporary folder,
 * removed afterwards.
 */
#include "reader_test_support.h"

#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace touchstone {
namespace {

// Names a Windows user gives files: letters outside ASCII, some outside any
// one code page.
class FileNamesTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The random suffix keeps runs side by side out of each other's folder.
        m_folder = std::filesystem::temp_directory_path()
            / std::filesystem::u8path("målinger-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder);
    }

    void TearDown() override
    {
        // The overload with an error code does not throw on a failed removal, so leftovers do not
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
};

// "# Hz S RI R 50", then 14 MHz at 0.2 - 0.1j, in UTF-16 LE with CR LF.
const std::string utf16Sweep = [] {
    std::string bytes = "\xFF\xFE";
    for (const char c : std::string("# Hz S RI R 50\r\n14E6 0.2 -0.1\r\n")) {
        bytes += c;
        // A zero high byte is enough because the text is pure ASCII; other characters would need
        // real conversion.
        bytes += '\0';
    }
    return bytes;
}();

TEST_P(FileNamesTest, ReadsTheFile)
{
    const std::filesystem::path path = m_folder / std::filesystem::u8path(GetParam());
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Binary mode stops Windows from adding a CR byte, which would shift the 16-bit
    // units.
    std::ofstream(path, std::ios::binary) << utf16Sweep;
    TextLines lines;
    readTextFile(path, lines);
    std::vector<VswrPoint> points;
    ReadS1PPoints(lines, NumberFormat{}, [&](const VswrPoint& point) { points.push_back(point); });
    VswrPoint expected{};
    ASSERT_TRUE(testing::referencePoint(14e6, 0.2, -0.1, expected));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].frequency, expected.frequency);
    EXPECT_EQ(points[0].vswr, expected.vswr);
}

TEST_P(FileNamesTest, MessageNamesTheMissingFileInUtf8)
{
    const std::string folder = m_folder.u8string();
    // SetUp creates only the folder, so this file does not exist.
    const std::filesystem::path path = std::filesystem::u8path(folder + "/" + GetParam());
    TextLines lines;
    try {
        readTextFile(path, lines);
        FAIL() << "no error";
    } catch (const Error& error) {
        const std::string reason = testing::missingFileReason();
        EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + testing::shownAsSystem(path) + "\": " + reason);
    }
}

// Byte escapes make the names independent of the source encoding. A hex escape swallows following
// hex digits, so a name with a to f straight after one needs its literal split.
INSTANTIATE_TEST_SUITE_P(Names, FileNamesTest,
                         ::testing::Values("\xC3\xA6\xC3\xB8\xC3\xA5.s1p",                  // æøå.s1p
                                           "\xD0\xB0\xD0\xBD\xD1\x82\xD0\xB5\xD0\xBD\xD0\xBD\xD0\xB0-\xCF\x89.s1p", // антенна-ω.s1p
                                           "m\xC3\xA5ling 2.s1p"));

} // namespace
} // namespace touchstone
