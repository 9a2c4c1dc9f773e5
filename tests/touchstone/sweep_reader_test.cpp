/*
 * Checks that a measurement file of one or more ports becomes a Sweep holding the reflection of
 * one chosen port, with facts about the file beside the points. Text comes either from fixture
 * files or from strings that carry a file name, because the extension can decide the number of
 * ports. Both ways go through readSweep, which fills the caller's Sweep and throws Error with a
 * message and a line number. The tables cover port counts, record layouts, the S22 check and the
 * refusals; single tests cover precedence, conversion and what is left after an error.
 */
#include "touchstone/port_count.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

namespace touchstone {
namespace {

// The build has to define the macro as the path of the fixture folder.
const std::filesystem::path fixtures = TOUCHSTONE_FIXTURES_DIR;

using Gamma = std::complex<double>;

// Errors from opening and from parsing both pass through to the caller, which errorOf relies on.
Sweep readFixture(const std::string& name, int port = 1)
{
    TextLines lines;
    readTextFile(fixtures / name, lines);
    Sweep sweep;
    readSweep(lines, NumberFormat{}, port, sweep);
    return sweep;
}

// The name matters although no file is opened: "a.s2p" makes the reader expect records of two
// ports.
Sweep readText(const std::string& text, const std::string& name, int port = 1)
{
    Sweep sweep;
    readSweep(TextLines::fromBytes(text, name), NumberFormat{}, port, sweep);
    return sweep;
}

// Joins message and line into one string, such as "... shown @3", so that a single comparison
// checks both. The text "no error" makes a missing exception show up as a plain mismatch.
std::string errorOf(const std::string& fixture, int port = 1)
{
    try {
        readFixture(fixture, port);
    } catch (const Error& error) {
        return error.what() + std::string(" @") + std::to_string(error.line());
    }
    return "no error";
}

struct PortCase {
    const char* name;
    int ports;
};

// A name that gives no usable count falls back to one port instead of failing.
class PortsFromFileName : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortsFromFileName, ReadsTheExtension)
{
    EXPECT_EQ(portsFromFileName(GetParam().name), GetParam().ports);
}

// One or two digits are taken, so s12p gives 12 but s123p gives 1, and s0p also gives 1. The name
// ".s2p" gives 1 because a leading dot starts a file name, not an extension.
INSTANTIATE_TEST_SUITE_P(Names, PortsFromFileName,
                         ::testing::Values(PortCase{"a.s1p", 1}, PortCase{"a.s2p", 2}, PortCase{"A.S4P", 4},
                                           PortCase{"dir.s3p/a.S3p", 3}, PortCase{"a.s12p", 12},
                                           PortCase{"a.ts", 1}, PortCase{"a", 1}, PortCase{"a.s0p", 1},
                                           PortCase{"a.sxp", 1}, PortCase{"a.s2", 1}, PortCase{"a.s123p", 1},
                                           PortCase{".s2p", 1}));

// The port is the one asked for, counted from 1, while ports is what the reader must find in the
// file. The points are the reflection at that port only, one for each frequency.
struct MultiPortCase {
    const char* fixture;
    int port;
    int ports;
    double referenceResistance;
    touchstone::SweepPoints points;
};

void PrintTo(const MultiPortCase& c, std::ostream* os)
{
    *os << c.fixture << " port " << c.port;
}

// The same fixture is read for several ports, so a reader that picks the wrong matrix element
// fails on at least one of them.
class MultiPortFiles : public ::testing::TestWithParam<MultiPortCase> {};

TEST_P(MultiPortFiles, GiveTheChosenPortsReflectionOncePerRecord)
{
    const MultiPortCase& c = GetParam();
    const Sweep sweep = readFixture(c.fixture, c.port);
    EXPECT_EQ(sweep.facts.ports, c.ports);
    EXPECT_EQ(sweep.facts.port, c.port);
    EXPECT_EQ(sweep.facts.referenceResistance, c.referenceResistance);
    // This has to be an ASSERT: the loop below indexes both lists and would run past the end of a
    // shorter sweep.
    ASSERT_EQ(sweep.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(sweep.points[i].frequency, c.points[i].frequency) << "point " << i;
        // An absolute tolerance is used because values given as magnitude and angle pass through
        // sine and cosine, which round in the last digits.
        EXPECT_NEAR(sweep.points[i].gamma.real(), c.points[i].gamma.real(), 1e-12) << "point " << i;
        EXPECT_NEAR(sweep.points[i].gamma.imag(), c.points[i].gamma.imag(), 1e-12) << "point " << i;
    }
}

// std::polar takes radians. Negative angles are fine, as in the fixture with noise data.
Gamma polarDegrees(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * 3.14159265358979323846 / 180.0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MultiPortFiles,
    ::testing::Values(
        MultiPortCase{"three_port_rows.s3p", 1, 3, 50.0, {{14.0, {0.11, 0.01}}, {14.1, {0.12, 0.01}}}},
        MultiPortCase{"three_port_rows.s3p", 2, 3, 50.0, {{14.0, {0.22, 0.02}}, {14.1, {0.23, 0.02}}}},
        MultiPortCase{"three_port_rows.s3p", 3, 3, 50.0, {{14.0, {0.33, 0.03}}, {14.1, {0.34, 0.03}}}},
        MultiPortCase{"four_port_rows.s4p", 1, 4, 75.0, {{7.0, {0.10, 0.0}}, {7.1, {0.11, 0.0}}}},
        MultiPortCase{"four_port_rows.s4p", 4, 4, 75.0, {{7.0, {0.40, 0.0}}, {7.1, {0.41, 0.0}}}},
        MultiPortCase{"five_port_wrapped.s5p", 1, 5, 50.0,
                      {{1000.0, polarDegrees(0.10, 10)}, {2000.0, polarDegrees(0.15, 15)}}},
        MultiPortCase{"five_port_wrapped.s5p", 3, 5, 50.0,
                      {{1000.0, polarDegrees(0.30, 30)}, {2000.0, polarDegrees(0.35, 35)}}},
        MultiPortCase{"five_port_wrapped.s5p", 5, 5, 50.0,
                      {{1000.0, polarDegrees(0.50, 50)}, {2000.0, polarDegrees(0.55, 55)}}},
        MultiPortCase{"lower_matrix.ts", 1, 3, 50.0, {{10.0, {0.11, 0.01}}, {20.0, {0.12, 0.01}}}},
        MultiPortCase{"lower_matrix.ts", 2, 3, 50.0, {{10.0, {0.22, 0.02}}, {20.0, {0.23, 0.02}}}},
        MultiPortCase{"lower_matrix.ts", 3, 3, 50.0, {{10.0, {0.33, 0.03}}, {20.0, {0.34, 0.03}}}},
        MultiPortCase{"upper_matrix.ts", 1, 3, 50.0, {{10.0, {0.11, 0.01}}, {20.0, {0.12, 0.01}}}},
        MultiPortCase{"upper_matrix.ts", 2, 3, 50.0, {{10.0, {0.22, 0.02}}, {20.0, {0.23, 0.02}}}},
        MultiPortCase{"upper_matrix.ts", 3, 3, 50.0, {{10.0, {0.33, 0.03}}, {20.0, {0.34, 0.03}}}},
        MultiPortCase{"two_port.s2p", 2, 2, 50.0, {{1.0, {0.3, 0.1}}, {2.0, {0.2, 0.2}}}},
        MultiPortCase{"noise_after_network.s2p", 1, 2, 50.0,
                      {{1000.0, polarDegrees(0.5, -30)}, {2000.0, polarDegrees(0.4, -60)}}},
        MultiPortCase{"z_version2.ts", 1, 1, 25.0, {{10.0, {0.5, 0.0}}, {20.0, {0.0, 0.0}}}}),
    [](const ::testing::TestParamInfo<MultiPortCase>& info) {
        // Test names allow no dots, so "three_port_rows.s3p" with port 2 becomes
        // "three_port_rows_s3p_S2". The port is needed to keep names unique where a fixture
        // recurs. The cast to unsigned char keeps isalnum defined for a negative char.
        std::string name = std::string(info.param.fixture) + "_S" + std::to_string(info.param.port);
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct S22Case {
    const char* fixture;
    bool measured;
};

class S22Detection : public ::testing::TestWithParam<S22Case> {};

// The fixtures are read for port 1, so the flag about S22 does not depend on that port being
// chosen.
TEST_P(S22Detection, TellsAMeasurementFromPlaceholders)
{
    EXPECT_EQ(readFixture(GetParam().fixture).facts.s22Measured, GetParam().measured);
}

// Files of one and of three ports must give false, so the flag is no general sign that a
// reflection was measured.
INSTANTIATE_TEST_SUITE_P(TwoPortFiles, S22Detection,
                         ::testing::Values(S22Case{"two_port.s2p", true}, S22Case{"placeholder_s22.s2p", false},
                                           S22Case{"noise_after_network.s2p", true},
                                           S22Case{"three_port_rows.s3p", false}, S22Case{"hz_ri_lf.s1p", false}));

TEST(SweepReader, SameS22PlaceholdersInRealImaginaryAreNoMeasurement)
{
    // Each record is a frequency and four pairs, with S22 as the last pair. Here it is 0 0 and
    // then 1 0, and both count as placeholders even though they differ.
    const std::string text = "# MHz S RI R 50\n"
                             "14.0 0.2 0.1 0 0 0 0 0 0\n"
                             "14.1 0.2 0.1 0 0 0 0 1 0\n";
    EXPECT_FALSE(readText(text, "a.s2p").facts.s22Measured);
    // A single record with another value, 0.999, is enough to make the whole file count as
    // measured.
    EXPECT_TRUE(readText(text + "14.2 0.2 0.1 0 0 0 0 0.999 0\n", "a.s2p").facts.s22Measured);
}

TEST(SweepReader, NumberOfPortsOutranksTheExtension)
{
    // The extension says one port and the keyword says two. Port 2 must then give the last pair of
    // each record, 0.3 0.4 and 0.7 0.8. The data order swaps only the two middle pairs, which are
    // equal here, so it cannot affect the result.
    const std::string text = "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n"
                             "[Two-Port Data Order] 12_21\n[Network Data]\n"
                             "10 0.1 0.2 0.9 0 0.9 0 0.3 0.4\n"
                             "20 0.5 0.6 0.9 0 0.9 0 0.7 0.8\n[End]\n";
    const Sweep sweep = readText(text, "amp.s1p", 2);
    EXPECT_EQ(sweep.facts.ports, 2);
    ASSERT_EQ(sweep.points.size(), 2u);
    EXPECT_EQ(sweep.points[0].gamma, Gamma(0.3, 0.4));
    EXPECT_EQ(sweep.points[1].gamma, Gamma(0.7, 0.8));
}

TEST(SweepReader, AnUppercaseExtensionGivesThePorts)
{
    // There is no keyword for the ports here, so the count of 2 can only come from the name.
    const Sweep sweep = readText("# MHz S RI\n10 0.1 0.2 0.9 0 0.9 0 0.3 0.4\n", "AMP.S2P");
    EXPECT_EQ(sweep.facts.ports, 2);
    ASSERT_EQ(sweep.points.size(), 1u);
    EXPECT_EQ(sweep.points[0].gamma, Gamma(0.1, 0.2));
}

TEST(SweepReader, OnePortFilesKeepEveryPointWithZAndYConverted)
{
    // The values are relative to the reference, so gamma is (z - 1) / (z + 1): 1 gives 0, 3 gives
    // 2 / 4 = 0.5, and the imaginary unit gives a gamma of magnitude 1 with imaginary part 1.
    const Sweep sweep = readText("# MHz Z RI R 50\n10 1 0\n20 3 0\n30 0 1\n40 -1 0\n", "a.s1p");
    ASSERT_EQ(sweep.points.size(), 4u);
    EXPECT_EQ(sweep.points[0].gamma, Gamma(0.0, 0.0));
    EXPECT_EQ(sweep.points[1].gamma, Gamma(0.5, 0.0));
    EXPECT_NEAR(sweep.points[2].gamma.imag(), 1.0, 1e-15);
    EXPECT_EQ(sweep.points[2].frequency, 30.0);
    // For z = -1 the divisor is zero. Whether that yields infinity or NaN depends on the complex
    // division, so both pass; what counts is that the point is kept and not dropped.
    EXPECT_TRUE(std::isinf(std::abs(sweep.points[3].gamma)) || std::isnan(std::abs(sweep.points[3].gamma)));
}

// The line is counted from 1 and is the one the message is about, which need not be where the
// record or the file starts.
struct RefusalCase {
    const char* name;
    std::string text;
    const char* fileName;
    int port;
    std::string message;
    std::size_t line;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// The refusals are compared word for word, so a change to a message in the reader needs the same
// change here.
class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheProblemAndTheLine)
{
    const RefusalCase& c = GetParam();
    try {
        readText(c.text, c.fileName, c.port);
        // FAIL records the failure and returns from the test, so a file read without error never
        // reaches the comparisons below.
        FAIL() << "read without error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.line(), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    ::testing::Values(
        RefusalCase{"ZOfThreePorts", "# MHz Z RI\n10 1 0 1 0 1 0\n", "a.s3p", 1,
                    "This 3-port file holds Z parameters; only S parameters of a file with more than one port "
                    "can be shown",
                    2},
        RefusalCase{"YOfTwoPortsByKeyword", "[Version] 2.0\n# MHz Y RI\n[Number of Ports] 2\n10 1 0 0 0 0 0 1 0\n",
                    "a.ts", 1,
                    "This 2-port file holds Y parameters; only S parameters of a file with more than one port "
                    "can be shown",
                    4},
        RefusalCase{"HOfTwoPorts", "# MHz H RI\n10 1 0 0 0 0 0 1 0\n", "a.s2p", 1,
                    "Unsupported option line \"# MHz H RI\": parameter H cannot be shown as VSWR, only S, Y and Z "
                    "can",
                    1},
        RefusalCase{"PortBeyondTheFile", "# MHz S RI\n10 0.1 0\n", "a.s1p", 2,
                    "The file has 1 port, so it holds no S22", 2},
        RefusalCase{"RecordCutOff", "# MHz S RI\n10 0.1 0 0 0\n 0 0 0.2 0\n20 0.1 0\n", "a.s2p", 1,
                    "The file ends inside the record that starts here: it has 3 of the 9 numbers of a 2-port "
                    "record",
                    4},
        RefusalCase{"BadPortCount", "[Version] 2.0\n[Number of Ports] two\n", "a.ts", 1,
                    "[Number of Ports] must be a whole number from 1 to 99, not \"two\"", 2},
        RefusalCase{"BadMatrixFormat", "[Version] 2.0\n[Matrix Format] Diagonal\n", "a.ts", 1,
                    "[Matrix Format] must be Full, Lower or Upper, not \"Diagonal\"", 2},
        RefusalCase{"BadFieldInAWrappedRecord", "# MHz S RI\n10 0.1 0 0 0 0 0\n 0 0 0.2 x\n", "a.s3p", 1,
                    "\"x\" is an invalid float", 3}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The same refusal as for text in memory, this time through a file on disk.
TEST(SweepReader, AMultiPortZFixtureIsRefused)
{
    EXPECT_EQ(errorOf("z_three_port.s3p"),
              "This 3-port file holds Z parameters; only S parameters of a file with more than one port can be "
              "shown @3");
}

// readSweep adds to the caller's object as it goes and does not roll back, so a caller that
// catches the error still has the two good rows before "30 x 0".
TEST(SweepReader, PointsBeforeAnErrorStayInTheSweep)
{
    Sweep sweep;
    EXPECT_THROW(readSweep(TextLines::fromBytes("# MHz S RI\n10 0.1 0\n20 0.2 0\n30 x 0\n"), NumberFormat{}, 1,
                           sweep),
                 Error);
    EXPECT_EQ(sweep.points.size(), 2u);
}

// ReadS1PPoints takes no port and reports port 1, also for a file with three.
TEST(SweepReader, TheVswrReaderSeesS11OfMultiPortFiles)
{
    TextLines lines;
    readTextFile(fixtures / "three_port_rows.s3p", lines);
    std::vector<VswrPoint> points;
    ReadS1PPoints(lines, NumberFormat{}, [&](const VswrPoint& point) { points.push_back(point); });
    ASSERT_EQ(points.size(), 2u);
    const double magnitude = std::sqrt(0.11 * 0.11 + 0.01 * 0.01);
    // The comparison is exact, so the reader must compute in this same order. The first record,
    // 0.11 and 0.01, has a magnitude of about 0.1105 and a VSWR of about 1.248.
    EXPECT_EQ(points[0].vswr, (1.0 + magnitude) / (1.0 - magnitude));
}

} // namespace
} // namespace touchstone
