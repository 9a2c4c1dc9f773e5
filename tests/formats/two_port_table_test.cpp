// NanoVNA-App's rows of all four S-parameters: S22 read as the other port
// of a two-port file, and told measured only when it holds more than a
// placeholder, alike on threads.

#include "formats/any_format_reader.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formats {
namespace {

struct Read {
    touchstone::Sweep sweep;
    std::string error;
    std::size_t errorLine = 0;
};

// The sweep is filled in place, so points and facts set before an error can stay in the result
// beside the message.
Read readPort(const std::string& text, int port, const touchstone::ReadingPlan& plan = {})
{
    Read read;
    try {
        readAnySweep(touchstone::TextLines::fromBytes(text, "sweep.csv"), {}, port, read.sweep, plan);
    } catch (const touchstone::Error& error) {
        read.error = error.what();
        read.errorLine = error.line();
    }
    return read;
}

// Rows of S11 0.5+0.25j, S21 and S12 alike, and S22 as given.
std::string rows(const std::vector<std::string>& s22)
{
    // Each entry of s22 is a "real;imaginary" pair closing its row: "1;0" as the first gives "
    // 7000000;0.5;0.25;0.1;0.2;0.1;0.2;1;0".
    std::string text;
    for (std::size_t i = 0; i < s22.size(); ++i)
        text += " " + std::to_string(7000000 + 1000 * i) + ";0.5;0.25;0.1;0.2;0.1;0.2;" + s22[i] + "\r\n";
    return text;
}

// port is the one asked for, ports the number the file is found to hold. firstPoint is compared
// only when no error is expected.
struct TwoPortCase {
    const char* why;
    std::string text;
    int port;
    int ports;
    bool measured;
    std::complex<double> firstPoint;
    std::string error = "";
    std::size_t errorLine = 0;
};

void PrintTo(const TwoPortCase& c, std::ostream* os)
{
    *os << c.why;
}

class TwoPortTableTest : public ::testing::TestWithParam<TwoPortCase> {};

TEST_P(TwoPortTableTest, ReadsEitherPort)
{
    const TwoPortCase& c = GetParam();
    const Read alone = readPort(c.text, c.port);
    EXPECT_EQ(alone.error, c.error);
    EXPECT_EQ(alone.errorLine, c.errorLine);
    EXPECT_EQ(alone.sweep.facts.ports, c.ports);
    EXPECT_EQ(alone.sweep.facts.s22Measured, c.measured);
    if (c.error.empty()) {
        EXPECT_EQ(alone.sweep.facts.port, c.port);
        ASSERT_FALSE(alone.sweep.points.empty());
        // Exact comparison works here because 0.5, 0.25 and 1.0 have exact binary forms.
        EXPECT_EQ(alone.sweep.points.front().gamma, c.firstPoint);
    }
    for (const std::uint64_t pieceSize : {1, 40, 1000}) {
        touchstone::ReadingPlan plan;
        plan.threads = 3;
        plan.pieceSize = pieceSize;
        plan.smallestShared = 0;
        const Read threaded = readPort(c.text, c.port, plan);
        EXPECT_EQ(threaded.error, alone.error) << "pieces of " << pieceSize;
        EXPECT_EQ(threaded.sweep.facts.s22Measured, alone.sweep.facts.s22Measured) << "pieces of " << pieceSize;
        EXPECT_EQ(threaded.sweep.points.size(), alone.sweep.points.size()) << "pieces of " << pieceSize;
    }
}

std::vector<std::string> placeholders(std::size_t count)
{
    std::vector<std::string> s22;
    // Alternates 1 and 0, starting with 1, so the value changes from row to row and still must not
    // count as a measurement.
    for (std::size_t i = 0; i < count; ++i)
        s22.push_back(i % 2 ? "0;0" : "1;0");
    return s22;
}

std::vector<std::string> measuredLast(std::size_t count)
{
    // count has to be at least 1, since count - 1 would wrap round at 0. A count of 3 gives "1;0",
    // "0;0" and "0.3;-0.2", so port 2 begins with 1.
    std::vector<std::string> s22 = placeholders(count - 1);
    s22.push_back("0.3;-0.2");
    return s22;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TwoPortTableTest,
    ::testing::Values(
        TwoPortCase{"S22 measured in the last row only", rows(measuredLast(200)), 1, 2, true, {0.5, 0.25}},
        TwoPortCase{"S22 of placeholders alone", rows(placeholders(200)), 1, 2, false, {0.5, 0.25}},
        TwoPortCase{"S22 read", rows(measuredLast(3)), 2, 2, true, {1.0, 0.0}},
        TwoPortCase{"S22 that cannot be read tells nothing", rows({"1;0", "-;x", "0;0"}), 1, 2, false, {0.5, 0.25}},
        TwoPortCase{"a bad row before the measured S22", rows(placeholders(150)) + " 7.5e6;0.5;0.25x\r\n"
                                                             + rows(measuredLast(40)),
                    1, 2, false, {0.5, 0.25}, "\"0.25x\" is an invalid float", 151},
        TwoPortCase{"S11 alone has no S22", " 7000000;0.5;0.25\r\n 7001000;0.5;0.25\r\n", 2, 1, false, {},
                    "The file has 1 port, so it holds no S22", 1}));

} // namespace
} // namespace formats
