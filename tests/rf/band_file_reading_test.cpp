/*
 * Reads band files from disk through rf::readBandFile: a good plan, a bad line, and paths or sizes
 * refused as a whole. SetUp makes a folder for the test and TearDown removes it. write() puts
 * bytes in plan.txt there, and openError() returns the message of a refusal that names no line.
 */
#include "rf/band_file_reading.h"

#include "expect_bands.h"
#include "rf/band_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

class ReadBandFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path()
            / ("bands-" + std::string(info->name()) + "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path write(const std::string& bytes)
    {
        const std::filesystem::path path = m_folder / "plan.txt";
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
        // statement, so the bytes are written before the path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string openError(const std::filesystem::path& path)
    {
        try {
            rf::readBandFile(path);
        } catch (const rf::BandFileError& error) {
            // This handler has to stand first, as the one for touchstone::Error would take a
            // BandFileError too.
            ADD_FAILURE() << "a line error for the whole file: " << error.what();
        } catch (const touchstone::Error& error) {
            EXPECT_EQ(error.line(), 0u);
            return error.what();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    std::filesystem::path m_folder;
};

TEST_F(ReadBandFileTest, ReadsThePlanOfTheFile)
{
    expectBands(rf::readBandFile(write("# mine\n2 m\t144\t146\n\n70 cm\t430\t440\n")),
                {{"2 m", 144.0, 146.0}, {"70 cm", 430.0, 440.0}});
}

TEST_F(ReadBandFileTest, ABadLineKeepsItsNumber)
{
    try {
        rf::readBandFile(write("# mine\n\n2 m\t146\t144\n"));
        FAIL() << "no error";
    } catch (const rf::BandFileError& error) {
        EXPECT_EQ(error.line(), 3u);
    }
}

TEST_F(ReadBandFileTest, RefusesWhatIsNoBandFile)
{
    const std::string missing = (m_folder / "missing.txt").u8string();
    EXPECT_EQ(openError(m_folder / "missing.txt").rfind("Unable to open file \"" + missing + "\": ", 0), 0u);
    EXPECT_NE(openError(m_folder).find("Unable to open file"), std::string::npos);
    const std::string line = "b\t1\t2\n";
    std::string tooLong;
    // Ends one to six bytes over the limit. The repeated name b would be refused with a line
    // number, so the size has to be checked before the lines.
    while (tooLong.size() <= rf::largestBandFile)
        tooLong += line;
    EXPECT_NE(openError(write(tooLong)).find("too long for a band file"), std::string::npos);
}

} // namespace
