/*
 * Checks that reading a sweep on several threads gives what reading it on one thread gives: the
 * same points bit for bit, the same facts, and the same first error at the same line. The serial
 * outcome is the reference, and a ReadingPlan sets the number of threads and the piece size of the
 * threaded one. Small texts go through every piece size from 1 to 48 bytes, and long generated
 * ones through larger pieces, from memory and from a file. The remaining tests cover what a plan
 * and a sweep bring along: byte counting, stop requests, progress calls and memory reserved
 * beforehand.
 */
#include "touchstone/parallel_reader.h"
#include "touchstone/point_estimate.h"
#include "touchstone/read_control.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace touchstone {
namespace {

using namespace std::string_literals;

// What a reading gave: its points, the facts and its first error.
struct Outcome {
    Sweep sweep;
    // A text of its own, so that outcomes compare as plain strings and an error on one side only
    // shows up as a difference.
    std::string error = "no error";
    // Stays 0 without an error, and is also 0 for an error that belongs to no line, such as a
    // changed file.
    std::size_t errorLine = 0;
};

// Bit for bit: the same doubles, not merely equal ones.
bool samePoints(const SweepPoints& a, const SweepPoints& b)
{
    // The sizes are compared first because memcmp reads the same length from both. Empty sweeps
    // skip it, since data() may then be null. Unlike ==, it tells 0.0 from -0.0 and accepts equal
    // NaN bits, but it would also compare padding if ReflectionPoint had any.
    return a.size() == b.size()
        && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ReflectionPoint)) == 0);
}

Outcome serialOutcome(const TextLines& lines, int port = 1)
{
    // Declared outside the try block, so the points and facts read before an error are kept and
    // can be compared as well.
    Outcome outcome;
    try {
        readSweep(lines, NumberFormat{}, port, outcome.sweep);
    } catch (const Error& error) {
        outcome.error = error.what();
        outcome.errorLine = error.line();
    }
    return outcome;
}

// Into a sweep, whose room the threads write into; or handed to a consumer
// in order, as the companion takes them.
enum class Into { Sweep, Consumer };

Outcome threadedOutcome(const TextLines& lines, const ReadingPlan& plan, int port = 1, Into into = Into::Sweep)
{
    Outcome outcome;
    try {
        if (into == Into::Sweep) {
            readSweepOnThreads(lines, NumberFormat{}, port, outcome.sweep, plan);
        } else {
            // The lambda appends without a lock, so it relies on being called for one point at a
            // time and in file order.
            readReflectionsOnThreads(
                lines, NumberFormat{}, port,
                [&outcome](const ReflectionPoint& point) { outcome.sweep.points.push_back(point); },
                outcome.sweep.facts, plan);
        }
    } catch (const Error& error) {
        outcome.error = error.what();
        outcome.errorLine = error.line();
    }
    return outcome;
}

// Pieces of every size from one byte up, so that piece edges fall on every
// byte of a small text: inside CR LF, inside a comment, just before an
// error line, on either side of the option line.
ReadingPlan tinyPieces(std::uint64_t pieceSize, unsigned threads)
{
    ReadingPlan plan;
    plan.threads = threads;
    plan.pieceSize = pieceSize;
    // Zero, so that no text counts as too small to share among threads.
    plan.smallestShared = 0;
    return plan;
}

// One serial reading is compared with 192 threaded ones: 2 thread counts, 48 piece sizes and 2
// destinations. Facts are compared after an error too, so a thread that read ahead must not leave
// behind facts from beyond the bad line.
void expectSameOutcome(const TextLines& lines, int port = 1)
{
    const Outcome serial = serialOutcome(lines, port);
    for (unsigned threads : {2u, 3u}) {
        for (std::uint64_t pieceSize = 1; pieceSize <= 48; ++pieceSize) {
            for (Into into : {Into::Sweep, Into::Consumer}) {
                const Outcome threaded = threadedOutcome(lines, tinyPieces(pieceSize, threads), port, into);
                SCOPED_TRACE("piece size " + std::to_string(pieceSize) + ", " + std::to_string(threads) + " threads"
                             + (into == Into::Sweep ? "" : ", to a consumer"));
                EXPECT_TRUE(samePoints(threaded.sweep.points, serial.sweep.points))
                    << threaded.sweep.points.size() << " points, serially " << serial.sweep.points.size();
                EXPECT_EQ(threaded.error, serial.error);
                EXPECT_EQ(threaded.errorLine, serial.errorLine);
                EXPECT_EQ(threaded.sweep.facts.referenceResistance, serial.sweep.facts.referenceResistance);
                EXPECT_EQ(threaded.sweep.facts.ports, serial.sweep.facts.ports);
                EXPECT_EQ(threaded.sweep.facts.port, serial.sweep.facts.port);
                EXPECT_EQ(threaded.sweep.facts.s22Measured, serial.sweep.facts.s22Measured);
            }
        }
    }
}

struct TextCase {
    // Becomes part of the test's name through caseName, so it must be unique in the table and hold
    // only letters and digits.
    const char* name;
    // A std::string and not a char pointer, because the UTF-16 text contains zero bytes.
    std::string bytes;
    std::size_t points; // serially, so that a case cannot pass by reading nothing
};

std::string caseName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// The s suffix applies to the whole joined literal and keeps its zero bytes; a conversion from a
// char pointer would stop at the first one. The literals are split after \x00 because a digit
// right behind it would be taken into the escape.
const std::string utf16Le = "\xFF\xFE"
                            "#\0 \0H\0z\0 \0S\0 \0R\0I\0\r\0\n\0"
                            "!\0 \0\x3D\xD8\x00\xDE\r\0\n\0" // a comment with a pair of surrogates
                            "1\0 \0.\x00" "1\0 \0.\x00" "2\0\r\0\n\0"
                            "2\0 \0.\x00" "1\0 \0.\x00" "2\0\r\0\n\0"s;

class SameAsSerial : public ::testing::TestWithParam<TextCase> {};

TEST_P(SameAsSerial, PointsFactsAndFirstError)
{
    const TextLines lines = TextLines::fromBytes(GetParam().bytes);
    // Comes before the comparison, because two readings that both gave nothing would agree.
    ASSERT_EQ(serialOutcome(lines).sweep.points.size(), GetParam().points);
    expectSameOutcome(lines);
}

// The counts include points read before an error: BadNumber has four data lines but counts 2, as
// the third holds 0.3x. The hard cases are lines amid the data that change how the rest is read,
// such as an option line, [Reference] or [End], because a later piece may be read before such a
// line is known. LongLine has 200 blanks, more than four pieces of 48 bytes, so whole pieces hold
// no line end. In ExtraFieldsAndShortLines the line "7 8" gives neither a point nor an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, SameAsSerial,
    ::testing::Values(
        TextCase{"Lf", "# MHz S RI R 50\n1 0.1 0.2\n2 0.2 0.1\n3 0.3 0\n4 0 0.3\n", 4},
        TextCase{"CrLf", "# MHz S RI\r\n1 0.1 0.2\r\n2 0.2 0.1\r\n\r\n3 0.3 0\r\n4 0 0.3\r\n", 4},
        TextCase{"CrOnly", "# MHz S RI\r1 0.1 0.2\r2 0.2 0.1\r\r3 0.3 0\r", 3},
        TextCase{"LfCrPairs", "# MHz S RI\n\r1 0.1 0.2\n\r2 0.2 0.1\n\r\n\r3 0.3 0", 3},
        TextCase{"MixedRuns", "# MHz S RI\n\r\n1 0.1 0.2\r\n\r2 0.2 0.1\r\r\n\n3 0.3 0\n\n\r\r4 0 0", 4},
        TextCase{"NoFinalLineEnd", "# kHz S MA\n100 0.5 30\n200 0.4 -30", 2},
        TextCase{"Utf8Mark", "\xEF\xBB\xBF# GHz S DB\n1 -10 45\n2 -12 -45\n", 2},
        TextCase{"Utf16Le", utf16Le, 2},
        TextCase{"Comments", "! head\n# MHz S RI\n! # not an option\n1 0.1 0.2 ! note [x]\n!\n2 0.2 0.1\n"
                             "   ! indented [Reference] 20\n3 0.1 0\n", 3},
        TextCase{"BadNumber", "# MHz S RI\n1 0.1 0.2\n2 0.2 0.1\n3 0.3x 0\n4 0 0\n", 2},
        TextCase{"NotANumberValue", "# MHz S RI\n1 0.1 0.2\n2 nan 0.1\n3 0.1 0\n", 1},
        TextCase{"BadLastLine", "# MHz S RI\n1 0.1 0.2\n2 0.2 0.1\n3 0.3 0z", 2},
        TextCase{"OptionLineAfterData", "1e6 0.1 0.2\n2e6 0.2 0.1\n# MHz S MA R 75\n3 0.3 10\n4 0.2 20\n", 4},
        TextCase{"SecondOptionLineIgnored", "# MHz S RI\n1 0.1 0.2\n# GHz S MA\n2 0.2 0.1\n", 2},
        TextCase{"BadOptionLineAmongData", "1e6 0.1 0.2\n2e6 0.2 0.1\n# MHz Q\n3 0 0\n", 2},
        TextCase{"ReferenceAmongData", "# MHz Z RI R 50\n1 40 5\n[Reference] 75\n2 40 5\n3 80 -5\n", 3},
        TextCase{"VersionAmongData", "# MHz Z RI\n1 0.9 0.1\n[Version] 2.0\n2 0.9 0.1\n", 2},
        TextCase{"EndAmongData", "# MHz S RI\n1 0.1 0.2\n2 0.2 0.1\n[End]\n3 0.3 0\n", 2},
        TextCase{"PortsAfterData", "# MHz S RI\n1 0.1 0.2\n[Number of Ports] 2\n2 0.2 0.1\n", 2},
        TextCase{"BadPortsAfterData", "# MHz S RI\n1 0.1 0.2\n[Number of Ports] x\n2 0.2 0.1\n", 1},
        TextCase{"ZParameters", "# MHz Z RI R 75\n1 75 0\n2 50 25\n3 100 -50\n", 3},
        TextCase{"NoOptionLine", "1000000 0.1 0.2\n2000000 0.2 0.1\n", 2},
        TextCase{"OnlyHeader", "! nothing\n# MHz S RI\n[Version] 2.0\n", 0},
        TextCase{"Empty", "", 0},
        TextCase{"BlankLines", "\n\n\r\n# MHz S RI\n\n\n1 0.1 0.2\n\n\n\n2 0.2 0.1\n\n", 2},
        TextCase{"ExtraFieldsAndShortLines", "# MHz S RI\n1 0.1 0.2 junk\n7 8\n2 0.2 0.1\n", 2},
        TextCase{"LongLine", "# MHz S RI\n1 0.1 0.2" + std::string(200, ' ') + "\n2 0.2 0.1\n", 2},
        TextCase{"TwoPortRecordsOnLines", "[Number of Ports] 2\n# MHz S RI\n1 0.1 0 0 0 0 0 0.2 0\n"
                                          "2 0.2 0 0 0\n 0 0 0.3 0\n", 2}),
    caseName);

// A record of three ports spans lines and ends where the file may cut it.
TEST(ThreadedReader, MultiPortRecordsAndOtherPortsReadAsSerially)
{
    // A full record is a frequency and nine pairs, 19 numbers over three lines. Each port's own
    // reflection is on a different line: the first record has 0.1 for port 1, 0.2 for port 2 and
    // 0.3 for port 3. The last record stops after 3 numbers.
    const std::string threePort = "[Number of Ports] 3\n# MHz S RI\n"
                                  "1 0.1 0 0 0 0 0\n0 0 0.2 0 0 0\n0 0 0 0 0.3 0\n"
                                  "2 0.2 0 0 0 0 0\n0 0 0.1 0 0 0\n0 0 0 0 0.1 0\n"
                                  "3 0.2 0\n";
    for (int port : {1, 2, 3}) {
        SCOPED_TRACE("port " + std::to_string(port));
        expectSameOutcome(TextLines::fromBytes(threePort), port);
    }
    // Asks for port 2 of a text that has one pair per line and no port count. Whatever the serial
    // reading makes of it, the threads must repeat.
    expectSameOutcome(TextLines::fromBytes("# MHz S RI\n1 0.1 0\n2 0.2 0\n"), 2);
}

// Large enough for many pieces on every thread, with a line ending in CR LF
// and one in LF, and a bad line far in.
std::string longSweep(std::size_t lines, std::size_t badLine)
{
    std::string text = "! generated\n# Hz S RI R 50\n";
    // A fixed seed, so calls with the same arguments give the same text.
    std::mt19937 random(7);
    // With both parts within 0.6, the magnitude stays below 0.85.
    std::uniform_real_distribution<double> value(-0.6, 0.6);
    for (std::size_t i = 0; i < lines; ++i) {
        text += std::to_string(1000000 + 1000 * i) + " " + std::to_string(value(random)) + " "
            + std::to_string(value(random));
        // Two header lines come first and lines count from 1, so index i is line i + 3: badLine
        // 4321 spoils index 4318. The x sticks to the last number and makes it unreadable. 0
        // matches no line and leaves the text good.
        if (i + 3 == badLine)
            text += "x";
        text += i % 2 == 0 ? "\r\n" : "\n";
    }
    return text;
}

// Gives each test a folder of its own, which is removed afterwards even when an assertion fails.
class TextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps apart several runs of the same test on one machine.
        m_folder = std::filesystem::temp_directory_path()
            / ("touchstone-" + std::string(info->name()) + "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path write(const std::string& bytes)
    {
        const std::filesystem::path path = m_folder / "sweep.s1p";
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the path is returned. Binary mode keeps the mix of CR LF and LF as generated. A second
        // call replaces the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_folder;
};

TEST_F(TextFile, ReadFromTheFileInPiecesAsSerially)
{
    for (std::size_t badLine : {std::size_t(0), std::size_t(4321)}) {
        TextLines lines;
        readTextFile(write(longSweep(20000, badLine)), lines);
        const Outcome serial = serialOutcome(lines);
        // Also proves the numbering of longSweep: the reported line is the one that was spoiled,
        // or 0 when none was.
        ASSERT_EQ(serial.errorLine, badLine);
        // 4093 is odd, so its piece edges drift against block sizes that are powers of two.
        for (std::uint64_t pieceSize : {1000u, 4093u, 65536u}) {
            for (Into into : {Into::Sweep, Into::Consumer}) {
                const Outcome threaded = threadedOutcome(lines, tinyPieces(pieceSize, 2), 1, into);
                EXPECT_TRUE(samePoints(threaded.sweep.points, serial.sweep.points)) << pieceSize;
                EXPECT_EQ(threaded.error, serial.error);
                EXPECT_EQ(threaded.errorLine, serial.errorLine);
            }
        }
    }
}

// A file changed after it was opened is refused by the threads as by one.
TEST_F(TextFile, ChangedFileRefused)
{
    const std::string text = longSweep(5000, 0);
    const std::filesystem::path path = write(text);
    for (const bool grow : {false, true}) {
        SCOPED_TRACE(grow ? "grown" : "truncated");
        // Written anew in each round, because the round before has left the file truncated.
        write(text);
        TextLines lines;
        // The change must come after this call, so that the reader already knows the file in its
        // earlier state.
        readTextFile(path, lines);
        if (grow)
            std::ofstream(path, std::ios::binary | std::ios::app) << "9e9 0 0\n";
        else
            std::filesystem::resize_file(path, text.size() / 2);
        const Outcome threaded = threadedOutcome(lines, tinyPieces(4096, 2));
        // The message shows the path with the platform's own separators. Joining u8string() to a
        // std::string compiles up to C++17; from C++20 on it returns a std::u8string.
        EXPECT_EQ(threaded.error, "Unable to open file \"" + std::filesystem::path(path).make_preferred().u8string()
                                      + "\": the file changed while it was read");
        EXPECT_EQ(threaded.errorLine, 0u);
    }
}

TEST(ThreadedReader, CountsTheBytesItReads)
{
    const std::string text = longSweep(3000, 0);
    const TextLines lines = TextLines::fromBytes(text);
    for (unsigned threads : {1u, 2u}) {
        ReadControl control;
        ReadingPlan plan = tinyPieces(4096, threads);
        // The plan holds only a pointer, so the control must live until the reading returns.
        plan.control = &control;
        Sweep sweep;
        readSweepOnThreads(lines, NumberFormat{}, 1, sweep, plan);
        EXPECT_EQ(sweep.points.size(), 3000u);
        // The header's walk may read a little ahead of the first piece.
        EXPECT_GE(control.bytesRead.load(), text.size());
        // The allowance is one piece, 4096 bytes, for what the header's walk and the first piece
        // may both read.
        EXPECT_LE(control.bytesRead.load(), text.size() + 4096);
    }
}

// The window reserves the points' room itself, to give the system a hint
// about that memory before the reader fills it: the reader must fill that
// very room, not move the points elsewhere.
TEST(ThreadedReader, FillsTheRoomReservedForTheEstimate)
{
    const TextLines lines = TextLines::fromBytes(longSweep(30000, 0));
    for (unsigned threads : {1u, 2u}) {
        Sweep sweep;
        // The estimate must reach the true count of 30000. If it were lower, the vector would have
        // to grow and the pointer check below would fail.
        sweep.points.reserve(estimatePointCount(lines));
        const ReflectionPoint* room = sweep.points.data();
        readSweepOnThreads(lines, NumberFormat{}, 1, sweep, tinyPieces(4096, threads));
        EXPECT_EQ(sweep.points.size(), 30000u);
        // The same address as before the reading shows that the vector never reallocated.
        EXPECT_EQ(sweep.points.data(), room);
    }
}

// Long lines first and short ones after make the estimate far too low: the
// points that do not fit the room go on into the sweep in order.
TEST(ThreadedReader, PointsBeyondTheEstimatedRoomAsSerially)
{
    for (std::size_t badLine : {std::size_t(0), std::size_t(9000)}) {
        std::string text = "# Hz S RI R 50\n";
        for (int i = 0; i < 400; ++i)
            text += std::to_string(1000 + i) + " 0.1 0.2 ! " + std::string(200, 'c') + "\n";
        const std::string shortLines = longSweep(20000, badLine > 0 ? badLine - 399 : 0);
        // Skips the five characters of the match, so the copy starts at the first data line.
        text += shortLines.substr(shortLines.find("R 50\n") + 5);
        const TextLines lines = TextLines::fromBytes(text);
        const Outcome serial = serialOutcome(lines);
        ASSERT_EQ(serial.errorLine, badLine);
        // Makes sure the case is the intended one: even twice the estimate falls short, so more
        // than half of the points find no reserved room.
        ASSERT_LT(estimatePointCount(lines) * 2, serial.sweep.points.size());
        for (unsigned threads : {2u, 3u}) {
            for (std::uint64_t pieceSize : {1000u, 4093u, 65536u}) {
                SCOPED_TRACE(std::to_string(pieceSize) + " bytes, " + std::to_string(threads) + " threads");
                const Outcome threaded = threadedOutcome(lines, tinyPieces(pieceSize, threads));
                EXPECT_TRUE(samePoints(threaded.sweep.points, serial.sweep.points))
                    << threaded.sweep.points.size() << " points, serially " << serial.sweep.points.size();
                EXPECT_EQ(threaded.error, serial.error);
                EXPECT_EQ(threaded.errorLine, serial.errorLine);
            }
        }
    }
}

// Told on the calling thread, in order, how many points are read for good:
// those points are already what they will be, while the helpers go on
// writing the rest (the sanitizer watches that too).
TEST(ThreadedReader, TellsThePointsReadForGood)
{
    for (std::size_t badLine : {std::size_t(0), std::size_t(4321)}) {
        const TextLines lines = TextLines::fromBytes(longSweep(20000, badLine));
        const Outcome serial = serialOutcome(lines);
        for (unsigned threads : {2u, 3u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, bad line " + std::to_string(badLine));
            Sweep sweep;
            ReadingPlan plan = tinyPieces(4093, threads);
            const std::thread::id caller = std::this_thread::get_id();
            // The count of the last call. Each call gives a total and not an increment, so the
            // points from told up to count are the new ones.
            std::size_t told = 0;
            bool inOrderOnTheCaller = true;
            bool asRead = true;
            plan.pointsRead = [&](std::size_t count) {
                // Equal counts in a row are allowed, but a smaller one is not, nor one beyond what
                // the serial reading found.
                inOrderOnTheCaller = inOrderOnTheCaller && std::this_thread::get_id() == caller && count >= told
                                     && count <= serial.sweep.points.size();
                // Compares during the call, while other threads may still be writing later points.
                // Checking only after the reading would miss a point announced too early.
                for (std::size_t i = told; i < count && asRead; ++i)
                    asRead = std::memcmp(&sweep.points[i], &serial.sweep.points[i], sizeof(ReflectionPoint)) == 0;
                told = count;
            };
            try {
                readSweepOnThreads(lines, NumberFormat{}, 1, sweep, plan);
            } catch (const Error&) {
                // The points before the bad line are told as well.
            }
            EXPECT_TRUE(inOrderOnTheCaller);
            EXPECT_TRUE(asRead);
            // The calls need not reach the last point, but they must cover more than half, so a
            // reader that hardly calls at all fails.
            EXPECT_GT(told, serial.sweep.points.size() / 2);
            EXPECT_TRUE(samePoints(sweep.points, serial.sweep.points));
        }
    }
}

TEST(ThreadedReader, StopsWhenAsked)
{
    const TextLines lines = TextLines::fromBytes(longSweep(3000, 0));
    for (unsigned threads : {1u, 2u}) {
        ReadControl control;
        // Set before the reading begins, so it must end with ReadStopped and leave no points, with
        // one thread as with two.
        control.stopRequested = true;
        ReadingPlan plan = tinyPieces(4096, threads);
        plan.control = &control;
        Sweep sweep;
        EXPECT_THROW(readSweepOnThreads(lines, NumberFormat{}, 1, sweep, plan), ReadStopped);
        EXPECT_TRUE(sweep.points.empty());
    }
}

// Asked while helpers read pieces ahead: the reading ends soon, not at the
// end of the text.
TEST(ThreadedReader, StopsMidwayWithoutWaitingForTheRest)
{
    const TextLines lines = TextLines::fromBytes(longSweep(200000, 0));
    ReadControl control;
    // Pieces of 65536 bytes hold roughly two thousand of these lines, so the stop below comes
    // early in the text, with most pieces still to be read.
    ReadingPlan plan = tinyPieces(1 << 16, 2);
    plan.control = &control;
    std::size_t seen = 0;
    SweepFacts facts;
    EXPECT_THROW(readReflectionsOnThreads(
                     lines, NumberFormat{}, 1,
                     [&](const ReflectionPoint&) {
                         // Asked from within the consumer at the 1000th point. More points may
                         // still arrive after that, so the check below only demands that not all
                         // 200000 do.
                         if (++seen == 1000)
                             control.stopRequested = true;
                     },
                     facts, plan),
                 ReadStopped);
    EXPECT_LT(seen, 200000u);
}

TEST(ThreadedReader, SmallTextsReadOnTheCallingThreadAlone)
{
    const TextLines lines = TextLines::fromBytes("# MHz S RI\n1 0.1 0\n2 0.2 0\n");
    // Unlike tinyPieces, this keeps the default smallestShared and piece size, so a text of three
    // lines meets the ordinary limits although four threads are offered.
    ReadingPlan plan;
    plan.threads = 4;
    Sweep sweep;
    readSweepOnThreads(lines, NumberFormat{}, 1, sweep, plan);
    EXPECT_TRUE(samePoints(sweep.points, serialOutcome(lines).sweep.points));
}

TEST(ThreadedReader, LineStartsAfterRunsOfLineEnds)
{
    const TextLines lines = TextLines::fromBytes("ab\r\n\ncd\nef");
    // Indexed by offset. The lines start at 0, 5 and 8, and the text is 10 bytes long. Offset 3,
    // inside the run of CR LF LF, gives 5, so the blank line does not count as a start. Offset 5
    // already is a start and stays, 6 moves on to 8, and 9 finds no further line and gives the
    // end, 10, as does 11 beyond it.
    const std::vector<std::uint64_t> expected = {0, 5, 5, 5, 5, 5, 8, 8, 8, 10, 10, 10};
    for (std::uint64_t offset = 0; offset < expected.size(); ++offset)
        EXPECT_EQ(lines.lineStartAfterLineEnds(offset), expected[offset]) << offset;
}

} // namespace
} // namespace touchstone
