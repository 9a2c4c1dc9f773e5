/*
 * Checks how bytes become numbered lines, first from memory and then from files on disk. The
 * TextCase tables give bytes with the lines expected from them, and every case runs through
 * indexing, through a LineWalker with tiny chunks, through the walk that passes over empty lines,
 * and through look-ups in mixed order, which must all agree. The file tests work in a temporary
 * folder of their own and check that a failed open leaves earlier lines alone. A file is read
 * further after readTextFile has returned, so the last tests change it in between and expect the
 * reader or the walker to stop with an error.
 */
#include "reader_test_support.h"

#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace touchstone {
namespace {

using namespace std::string_literals;

// Goes through operator[] and copies each line, so the result stays valid whatever happens to the
// source afterwards.
std::vector<std::string> linesOf(const TextLines& lines)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i)
        result.emplace_back(lines[i]);
    return result;
}

// The expected lines are in UTF-8 and without their line ends, also where the bytes are UTF-16.
struct TextCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLinesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextLinesTest, SplitsDecodedTextIntoLines)
{
    EXPECT_EQ(linesOf(TextLines::fromBytes(GetParam().bytes)), GetParam().lines);
}

// Lines that cross the chunks of a walk, and pairs of line ends split
// between two chunks, come out as from one piece of text.
TEST_P(TextLinesTest, SmallChunksGiveTheSameLinesAndNumbers)
{
    const TextLines lines = TextLines::fromBytes(GetParam().bytes);
    for (const std::size_t chunkSize : {1, 2, 3, 5}) {
        // A chunk size of 1 puts a chunk border inside each pair of line ends and each character
        // of several bytes; the larger sizes move the border to other places.
        LineWalker walker(lines, chunkSize);
        std::vector<std::string> walked;
        std::string_view line;
        while (walker.next(line)) {
            walked.emplace_back(line);
            // The number belongs to the line just returned and counts from 1, so after n lines it
            // equals n.
            EXPECT_EQ(walker.lineNumber(), walked.size()) << "chunk size " << chunkSize;
        }
        EXPECT_EQ(walked, GetParam().lines) << "chunk size " << chunkSize;
    }
}

// Passing over empty lines keeps the numbers of the others.
TEST_P(TextLinesTest, NonEmptyLinesKeepTheirNumbers)
{
    std::vector<std::pair<std::size_t, std::string>> expected;
    // Builds the expected pairs from the plain list: for "a", "", "b" they are (1, "a") and (3,
    // "b").
    for (std::size_t i = 0; i < GetParam().lines.size(); ++i) {
        if (!GetParam().lines[i].empty())
            expected.emplace_back(i + 1, GetParam().lines[i]);
    }
    const TextLines lines = TextLines::fromBytes(GetParam().bytes);
    // The sizes are spelled as std::size_t because the braces must hold a single type, and
    // defaultChunkSize would not match plain int literals. The default size covers the usual case
    // of a text that fits one chunk.
    for (const std::size_t chunkSize : {std::size_t(1), std::size_t(2), std::size_t(3), LineWalker::defaultChunkSize}) {
        LineWalker walker(lines, chunkSize);
        std::vector<std::pair<std::size_t, std::string>> walked;
        std::string_view line;
        while (walker.nextNonEmpty(line))
            walked.emplace_back(walker.lineNumber(), line);
        EXPECT_EQ(walked, expected) << "chunk size " << chunkSize;
    }
}

// Look-ups remember where the last one ended; going back starts afresh.
TEST_P(TextLinesTest, LooksLinesUpInAnyOrder)
{
    const TextLines lines = TextLines::fromBytes(GetParam().bytes);
    const std::vector<std::string>& expected = GetParam().lines;
    ASSERT_EQ(lines.size(), expected.size());
    // Goes backwards, with one step forward after each step back. For three lines the order is 2,
    // 1, 2, 0, 1, so both directions are tried from many places. The test is made before the
    // decrement, which keeps the unsigned index from wrapping and skips the loop for an empty
    // text.
    for (std::size_t i = expected.size(); i-- > 0;) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
        if (i + 1 < expected.size()) {
            EXPECT_EQ(lines[i + 1], expected[i + 1]) << "line " << i + 1;
        }
    }
    // One past the end must throw. For an empty file this is already index 0.
    EXPECT_THROW(lines[expected.size()], std::out_of_range);
}

std::string caseName(const ::testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// U+FFFD in UTF-8, which stands in for each UTF-16 unit that cannot be decoded.
const std::string replacement = "\xEF\xBF\xBD";

// CR LF and LF CR are each one line end, while the same character twice is two. RunOfLineEnds
// therefore splits into LF CR, CR LF, LF, LF CR, then x with CR, then CR: four empty lines, "x"
// and one more empty line. A line end at the very end of the text opens no further line. Bytes
// that are not UTF-8 pass through unchanged at this stage.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextLinesTest,
    ::testing::Values(TextCase{"EmptyFile", "", {}}, TextCase{"NoLineEnd", "a", {"a"}},
                      TextCase{"FinalLf", "a\n", {"a"}}, TextCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      TextCase{"LfCr", "a\n\rb", {"a", "b"}}, TextCase{"CrOnly", "a\rb\r", {"a", "b"}},
                      TextCase{"CrCr", "a\r\rb", {"a", "", "b"}}, TextCase{"LfLf", "a\n\nb", {"a", "", "b"}},
                      TextCase{"CrLfCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                      TextCase{"LfCrLf", "a\n\r\n", {"a", ""}}, TextCase{"OnlyLf", "\n", {""}},
                      TextCase{"CrLfLf", "\r\n\n", {"", ""}},
                      TextCase{"RunOfLineEnds", "\n\r\r\n\n\n\rx\r\r", {"", "", "", "", "x", ""}},
                      TextCase{"ControlsStay", "\ta\x01 b\x7f\n"s + '\0' + "x", {"\ta\x01 b\x7f", "\0x"s}},
                      TextCase{"BytesAsTheyAre", "\xE6\xF8\xE5\n", {"\xE6\xF8\xE5"}}),
    caseName);

// A mark counts only at the start and is not part of the first line. UTF-16 is turned into UTF-8:
// the pair D83D DE00 gives 10000 + 3D * 400 + 200 = 1F600 in hex, which is four bytes. Half a pair
// gives one replacement character and the unit after it is still read, as is seen from the "a" in
// LoneHighSurrogate. An odd byte at the end also becomes a replacement.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, TextLinesTest,
    ::testing::Values(
        TextCase{"Utf8Bom", "\xEF\xBB\xBF" "a\nb", {"a", "b"}},
        TextCase{"Utf8BomOnly", "\xEF\xBB\xBF", {}},
        TextCase{"Utf8BomNotAtStart", "a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},
        TextCase{"Utf16Le", "\xFF\xFE" "a\0\r\0\n\0b\0"s, {"a", "b"}},
        TextCase{"Utf16Be", "\xFE\xFF" "\0a\0\n\0b"s, {"a", "b"}},
        TextCase{"Utf16LeBomOnly", "\xFF\xFE", {}},
        TextCase{"Utf16LeNonAscii", "\xFF\xFE" "\xF8\0\xAC\x20"s, {"\xC3\xB8\xE2\x82\xAC"}},
        TextCase{"Utf16BeNonAscii", "\xFE\xFF" "\0\xF8\x20\xAC"s, {"\xC3\xB8\xE2\x82\xAC"}},
        TextCase{"Utf16LeSurrogatePair", "\xFF\xFE" "\x3D\xD8\x00\xDE"s, {"\xF0\x9F\x98\x80"}},
        TextCase{"Utf16BeSurrogatePair", "\xFE\xFF" "\xD8\x3D\xDE\x00"s, {"\xF0\x9F\x98\x80"}},
        TextCase{"LoneHighSurrogate", "\xFF\xFE" "\x3D\xD8" "a\0"s, {replacement + "a"}},
        TextCase{"HighSurrogateAtEnd", "\xFF\xFE" "a\0\x3D\xD8"s, {"a" + replacement}},
        TextCase{"LoneLowSurrogate", "\xFF\xFE" "\x00\xDE\x00\xDE"s, {replacement + replacement}},
        TextCase{"OddTrailingByte", "\xFF\xFE" "a\0\n\0b"s, {"a", replacement}},
        TextCase{"MarksTestedLeFirst", "\xFF\xFE\xFE\xFF"s, {"\xEF\xBF\xBE"}}),
    caseName);

// Gives each test its own folder and a known set of earlier lines, against which a failed read is
// compared.
class ReadTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A random part keeps builds that test at the same time apart.
        m_folder = std::filesystem::temp_directory_path()
            / ("touchstone-" + std::string(info->name()) + "-" + std::to_string(std::random_device()()));
        std::filesystem::remove_all(m_folder);
        // The plural form is needed because the name of a parameterized test contains a slash,
        // which makes the folder two levels deep.
        std::filesystem::create_directories(m_folder);
        // Two lines that no test file holds, so a leftover from them is easy to tell from newly
        // read text.
        m_previous = TextLines::fromBytes("kept\nas before");
    }

    void TearDown() override
    {
        // Most tests have no locked.s1p, and clean-up must not throw, so errors are dropped here.
        // The permissions come back before the removal because a locked file may resist deletion
        // on some systems.
        std::error_code ignored;
        std::filesystem::permissions(m_folder / "locked.s1p", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_folder / name;
        // Binary mode keeps Windows from turning LF into CR LF, which would change the bytes under
        // test. The stream is a temporary, so it is closed and its content written out before the
        // path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The message names the path and gives a reason; the lines stay as they were.
    void expectOpenError(const std::filesystem::path& path, const std::string& reason)
    {
        // Starts from filled lines, since an empty object could not show whether a failed read had
        // cleared it.
        TextLines lines = m_previous;
        try {
            readTextFile(path, lines);
            FAIL() << "no error for " << path;
        } catch (const Error& error) {
            // Inside this namespace a bare testing means touchstone::testing, the helpers of the
            // support header. GoogleTest's own names therefore need the leading colons used
            // throughout.
            EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + testing::shownAsSystem(path) + "\": " + reason);
        }
        EXPECT_EQ(linesOf(lines), linesOf(m_previous));
    }

    std::filesystem::path m_folder;
    TextLines m_previous;
};

TEST_F(ReadTextFileTest, ReplacesLinesWithTheWholeFile)
{
    TextLines lines = m_previous;
    // Combines a byte-order mark, CR LF ends and a last line without an end, and replaces the two
    // earlier lines instead of adding to them.
    readTextFile(write("sweep.s1p", "\xEF\xBB\xBF# Hz S RI\r\n1 0 0\r\n2 0 0"), lines);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"# Hz S RI", "1 0 0", "2 0 0"}));
}

// Walks one after another may share one room for their chunks; a walk
// with longer chunks than the one before must not read past that room.
TEST_F(ReadTextFileTest, WalksSharingARoomGiveTheLinesOfTheirParts)
{
    const std::string text = "a\nbb\nccccccccccccccccccccccc\nd\neeeeeeeeeeeee\r\nf";
    TextLines lines;
    readTextFile(write("parts.s1p", text), lines);
    const std::vector<std::string> whole = linesOf(lines);
    for (const std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(16), std::size_t(64)}) {
        // One room serves all four walks of a chunk size, and a new one is made for the next size
        // so that it starts empty again.
        ChunkRoom room;
        std::vector<std::string> walked;
        // A short part first, so that the room has to grow.
        for (const auto& [begin, end] : {std::pair<std::uint64_t, std::uint64_t>{0, 2}, {2, 29}, {29, 31},
                                         {31, std::uint64_t(text.size())}}) {
            LineWalker walker(lines, {begin, 0, walked.size()}, end, chunk, &room);
            std::string_view line;
            while (walker.next(line))
                walked.emplace_back(line);
        }
        EXPECT_EQ(walked, whole) << "chunks of " << chunk;
    }
}

// An empty file is no error at this level, and the earlier lines have to go.
TEST_F(ReadTextFileTest, EmptyFileGivesNoLines)
{
    TextLines lines = m_previous;
    readTextFile(write("empty.s1p", ""), lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ReadTextFileTest, MissingFile)
{
    expectOpenError(m_folder / "missing.s1p", testing::missingFileReason());
}

TEST_F(ReadTextFileTest, Folder)
{
    // A folder is refused with its own reason, not as a missing or irregular file.
    expectOpenError(m_folder, std::make_error_code(std::errc::is_a_directory).message());
}

TEST_F(ReadTextFileTest, UnreadableFile)
{
    const std::filesystem::path path = write("locked.s1p", "1 0 0\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Removing the permissions does not stop every user, root for one. The test tries the file
    // itself and skips where it still opens, as no error could be expected then.
    if (std::ifstream(path).is_open())
        GTEST_SKIP() << "this user can read files without read permission";
    expectOpenError(path, std::make_error_code(std::errc::permission_denied).message());
}

#ifndef _WIN32
// Opening a pipe without a writer would wait for ever, and a device such as
// /dev/zero has no end.
TEST_F(ReadTextFileTest, PipeAndDeviceAreRefusedBeforeReading)
{
    const std::filesystem::path pipe = m_folder / "pipe.s1p";
    // The owner may read and write the pipe, so permissions cannot be the cause of the refusal.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    expectOpenError(pipe, "not a regular file");
    expectOpenError("/dev/null", "not a regular file");
}
#endif

#ifndef _WIN32
// A name with bytes that are not UTF-8 or with control characters is shown
// escaped, as the reader shows such bytes from a file.
TEST_F(ReadTextFileTest, OddBytesInTheNameAreShownEscaped)
{
    // The byte FF never occurs in UTF-8, and ESC [2J would clear a terminal if it were printed
    // raw.
    const std::filesystem::path missing = m_folder / "bad\xFF\x1B[2Jname.s1p";
    TextLines lines;
    try {
        readTextFile(missing, lines);
        FAIL() << "no error";
    } catch (const Error& error) {
        const std::string message = error.what();
        // Only the end of the path is looked for, since the folder differs from run to run. The
        // closing quote in the pattern shows that nothing follows the name.
        EXPECT_NE(message.find("bad\\xFF\\x1B[2Jname.s1p\""), std::string::npos) << message;
        EXPECT_EQ(message.find('\x1B'), std::string::npos) << message;
    }
}
#endif

#ifdef __linux__
// Such files report a size of 0 or 4096 whatever they hold; their content
// is no measurement, and "empty" or "changed while read" would mislead.
TEST_F(ReadTextFileTest, FilesThatReportNoSizeAreRefusedPlainly)
{
    const std::string reason = "the file reports no size and cannot be read as a measurement";
    expectOpenError("/proc/self/status", reason);
    const std::filesystem::path sysFile = "/sys/devices/system/cpu/online";
    if (!std::filesystem::exists(sysFile))
        GTEST_SKIP() << sysFile << " is not there on this machine";
    TextLines lines;
    // Unlike the file above, this one must open without an error; the call stands outside the try
    // block, so an exception here fails the test. The refusal comes only when the points are read.
    readTextFile(sysFile, lines);
    try {
        ReadS1PPoints(lines, NumberFormat{}, [](const VswrPoint&) {});
        FAIL() << "no error for " << sysFile;
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + testing::shownAsSystem(sysFile) + "\": " + reason);
    }
}
#endif

// A callback that runs out of memory must not let std::bad_alloc through: the reader turns it into
// an Error that names the file.
TEST_F(ReadTextFileTest, LackOfMemoryWhileReadingNamesTheFile)
{
    const std::filesystem::path path = write("sweep.s1p", "1e6 0 0\n2e6 0 0\n3e6 0 0\n");
    TextLines lines;
    readTextFile(path, lines);
    std::vector<VswrPoint> kept;
    try {
        ReadS1PPoints(lines, NumberFormat{}, [&](const VswrPoint& point) {
            // The first point is stored and the second one throws, so exactly one point is left
            // for the checks below.
            if (kept.size() == 1)
                throw std::bad_alloc();
            kept.push_back(point);
        });
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + path.u8string() + "\": not enough memory");
    }
    ASSERT_EQ(kept.size(), 1u);
    // The text has no option line; 1e6 is taken as hertz and arrives as 1.0 in megahertz.
    EXPECT_EQ(kept[0].frequency, 1.0);
}

// A plain function pointer is enough, since a change needs nothing but the path.
struct FileChange {
    std::string name;
    void (*apply)(const std::filesystem::path& path);
};

void PrintTo(const FileChange& change, std::ostream* os)
{
    *os << change.name;
}

// Three lines of 8 bytes each, 24 in all; the functions and checks below count on this.
const std::string sweep = "1e6 0 0\n2e6 0 0\n3e6 0 0\n";

void truncate(const std::filesystem::path& path)
{
    // Ten bytes leave the first line whole and cut the second after "2e".
    std::filesystem::resize_file(path, 10);
}

void append(const std::filesystem::path& path)
{
    // Adds a fourth complete line, so only the change itself, and no broken number, can give the
    // file away.
    std::ofstream(path, std::ios::binary | std::ios::app) << "4e6 0 0\n";
}

// Same size; the time is set because a quick rewrite may keep the old one.
void rewrite(const std::filesystem::path& path)
{
    // Read before the write, which sets a new time of its own. Setting it two seconds later makes
    // the difference visible even where file times are coarse.
    const auto modified = std::filesystem::last_write_time(path);
    std::ofstream(path, std::ios::binary) << "1e6 0 0\n2e6 0 0\n3e6 0.5 0\n";
    std::filesystem::last_write_time(path, modified + std::chrono::seconds(2));
}

// ReadTextFileTest takes no parameter, so the parameter interface is added beside it; SetUp,
// TearDown and write are inherited.
class ChangedFileTest : public ReadTextFileTest, public ::testing::WithParamInterface<FileChange> {
protected:
    std::string changedMessage(const std::filesystem::path& path) const
    {
        return "Unable to open file \"" + testing::shownAsSystem(path) + "\": the file changed while it was read";
    }
};

// A file still being written, or rewritten between the load and the plot,
// is never taken for a whole one.
TEST_P(ChangedFileTest, ChangeAfterOpeningStopsTheReader)
{
    const std::filesystem::path path = write("sweep.s1p", sweep);
    TextLines lines;
    readTextFile(path, lines);
    GetParam().apply(path);
    std::vector<double> frequencies;
    try {
        // Opening succeeded, so the change has to be noticed during this call. Points may already
        // have been passed on by then, which is why the frequencies are only bounded below and not
        // compared.
        ReadS1PPoints(lines, NumberFormat{}, [&](const VswrPoint& point) { frequencies.push_back(point.frequency); });
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), changedMessage(path));
    }
    EXPECT_LE(frequencies.size(), 3u);
}

// Changed between two chunks of one walk: the walk ends with the error and
// gives nothing from beyond the size the file had when it was opened.
TEST_P(ChangedFileTest, ChangeDuringTheWalkStopsIt)
{
    const std::filesystem::path path = write("sweep.s1p", sweep);
    TextLines lines;
    readTextFile(path, lines);
    // With 4 bytes to a chunk the first line of 8 bytes already takes more than one, and most of
    // the file is still unread when the change is made.
    LineWalker walker(lines, 4);
    std::string_view line;
    ASSERT_TRUE(walker.next(line));
    EXPECT_EQ(line, "1e6 0 0");
    GetParam().apply(path);
    std::string walked;
    try {
        while (walker.next(line))
            walked.append(line).append("\n");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), changedMessage(path));
    }
    // The first line is not in walked, so at most the other 16 bytes of the original size may
    // appear. A fourth line taken from the grown file would make it 24.
    EXPECT_LE(walked.size(), sweep.size() - 8);
}

// Each change runs through both tests: once before any points are read and once in the middle of a
// walk.
INSTANTIATE_TEST_SUITE_P(Changes, ChangedFileTest,
                         ::testing::Values(FileChange{"Truncated", truncate}, FileChange{"Grown", append},
                                           FileChange{"RewrittenInPlace", rewrite}),
                         [](const ::testing::TestParamInfo<FileChange>& info) { return info.param.name; });

} // namespace
} // namespace touchstone
