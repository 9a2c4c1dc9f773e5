/*
 * Reads a CITIfile line by line through a state machine that takes the frequency list, picks the
 * S[1,1] block out of the data blocks and hands its values, paired in order with the frequencies,
 * to a consumer. The block's DATA line and the list have to come before its BEGIN, since they fix
 * its place, its number format and its length. In a large enough text, with more than one thread,
 * the lines of a VAR_LIST and of the S[1,1] block are parsed in pieces, which are then taken in
 * file order. Where a piece stops, line-by-line reading resumes at that very line, so list ends,
 * surplus values and errors are handled in one place.
 */
#include "citi_reader.h"

#include "header_fields.h"
#include "piece_reading.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/number_rules.h"
#include "touchstone/quoted_input.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace formats {

namespace {

using touchstone::Error;
using touchstone::LineWalker;

// The first three hold two numbers a line, the last two only one; isPair and gammaOf have to agree
// with any format added here.
enum class CitiData { RealImaginary, MagnitudeAngle, DecibelAngle, Magnitude, Decibel };

// Empty for an unknown word, which readDataLine turns into an error only when the line is the one
// for S[1,1].
std::optional<CitiData> dataFormatNamed(std::string_view word)
{
    using touchstone::equalsIgnoringCase;
    if (equalsIgnoringCase(word, "ri"))
        return CitiData::RealImaginary;
    if (equalsIgnoringCase(word, "magangle"))
        return CitiData::MagnitudeAngle;
    if (equalsIgnoringCase(word, "dbangle"))
        return CitiData::DecibelAngle;
    if (equalsIgnoringCase(word, "mag"))
        return CitiData::Magnitude;
    if (equalsIgnoringCase(word, "db"))
        return CitiData::Decibel;
    return std::nullopt;
}

// Decides both how many numbers gammaOf asks of a line and whether the sweep's phase counts as
// known.
bool isPair(CitiData format)
{
    return format == CitiData::RealImaginary || format == CitiData::MagnitudeAngle
        || format == CitiData::DecibelAngle;
}

// "S[1,1]" in any case, blanks inside passed over.
bool isS11(std::string_view name)
{
    std::string folded;
    for (const char c : name) {
        if (c != ' ')
            folded += touchstone::asciiLower(c);
    }
    return folded == "s[1,1]";
}

// The frequencies of a VAR_LIST, or of a SEG_LIST's segments, which are
// worked out as they are taken rather than held: a segment's count costs
// nothing until the data gives its points.
class Frequencies {
public:
    // The places of taking are not reset: lists are cleared from the header only, and points are
    // taken only in the wanted block, after which the reader is done.
    void clear()
    {
        m_listed.clear();
        m_segments.clear();
        m_count = 0;
    }
    void add(double megahertz)
    {
        m_listed.push_back(megahertz);
        ++m_count;
    }
    void add(const std::vector<double>& megahertz)
    {
        m_listed.insert(m_listed.end(), megahertz.begin(), megahertz.end());
        m_count += megahertz.size();
    }
    void addSegment(double start, double stop, std::size_t count)
    {
        m_segments.push_back({start, stop, count});
        m_count += count;
    }
    // Listed points and those of segments together, whether or not they are taken yet; taken()
    // never passes it as long as callers check before next().
    std::size_t size() const { return m_count; }
    void reserve(std::size_t count) { m_listed.reserve(count); }

    // Taken in order: the point after the one taken last.
    double next()
    {
        // One list fills either m_listed or m_segments, as both begin keywords clear the two, so a
        // single segment is enough to tell which kind this is. The caller makes sure that a point
        // is left: neither branch checks for the end.
        if (m_segments.empty())
            return m_listed[m_taken++];
        // Moves on only when another point is asked for, so that after the very last point
        // m_segment still names an existing segment.
        while (m_inSegment == m_segments[m_segment].count) {
            ++m_segment;
            m_inSegment = 0;
        }
        const Segment& segment = m_segments[m_segment];
        const std::size_t i = m_inSegment++;
        ++m_taken;
        // Both ends belong to the segment: from 1 to 3 with 5 points, i = 1 gives 1 + 2 * 1 / 4 =
        // 1.5 and i = 4 gives 3. A single point would divide by zero, hence its own case.
        return segment.count == 1 ? segment.start
                                  : segment.start + (segment.stop - segment.start) * double(i) / double(segment.count - 1);
    }
    std::size_t taken() const { return m_taken; }

private:
    struct Segment {
        double start, stop;
        std::size_t count;
    };
    std::vector<double> m_listed;
    std::vector<Segment> m_segments;
    std::size_t m_count = 0;
    std::size_t m_taken = 0;
    std::size_t m_segment = 0;
    std::size_t m_inSegment = 0;
};

// The long runs of lines a CITIfile is made of: its frequency list, and the
// S[1,1] data.
enum class Run { None, List, Data };

// What a thread read of a run's piece: its values up to the run's end or a
// line that is no value, if any; the calling thread reads from there on
// itself, line by line.
struct RunPiece {
    std::vector<double> frequencies;
    std::vector<std::complex<double>> gammas;
    // Counted from the piece's own start, and set only if the piece was read to its end; the
    // calling thread adds up the lines of the pieces before.
    std::size_t lines = 0;
    std::optional<touchstone::LinePosition> stop; // just before that line
};

// A template over what receives the points, so that a sweep's store costs no
// call of its own per point.
template <class Consumer>
class CitiReader {
public:
    // `bytes`: the text's size, which bounds the room worth reserving.
    CitiReader(const Consumer& consumer, touchstone::SweepFacts& facts, std::uint64_t bytes)
        : m_consumer(consumer), m_facts(facts), m_bytes(bytes)
    {
        m_format.decimalSeparator = '.';
        m_format.thousandsSeparator = '\0';
        // Facts left from an earlier read are dropped here; phaseKnown is set once the S[1,1] DATA
        // line is read.
        m_facts = touchstone::SweepFacts{};
    }

    // False once the S[1,1] block has ended: the rest is not read.
    bool read(std::string_view rawLine, std::size_t lineNumber)
    {
        const std::string_view line = touchstone::data::trimmed(rawLine);
        if (line.empty() || line[0] == '#')
            return true;
        // Each state gives its lines one meaning: inside a list or block, only the matching end
        // word leads out, so a keyword there is taken as a value or, in another block, passed
        // over. Errors thrown from here may carry no line number; readCiti adds it.
        switch (m_state) {
        case State::Header:
            return readKeyword(line, lineNumber);
        case State::VarList:
            if (touchstone::equalsIgnoringCase(line, "var_list_end"))
                m_state = State::Header;
            else
                m_frequencies.add(listedFrequency(line));
            return true;
        case State::SegList:
            if (touchstone::equalsIgnoringCase(line, "seg_list_end"))
                m_state = State::Header;
            else
                readSegment(line);
            return true;
        case State::OtherBlock:
            if (touchstone::equalsIgnoringCase(line, "end"))
                m_state = State::Header;
            return true;
        case State::Block:
            if (touchstone::equalsIgnoringCase(line, "end")) {
                // Data short of its frequencies is an error here; data beyond them is caught by
                // readValues before this line is reached.
                if (m_frequencies.taken() != m_frequencies.size())
                    throw Error("The S[1,1] data ends after " + std::to_string(m_frequencies.taken()) + " of its "
                                + std::to_string(m_frequencies.size()) + " points");
                m_state = State::Done;
                return false;
            }
            readValues(line);
            return true;
        case State::Done:
            break;
        }
        return false;
    }

    // The run the last line began or goes on with, and how many runs have
    // begun, to tell a new one from one read on already.
    Run run() const
    {
        // A SEG_LIST is no run: its few lines stand for many points and are read one by one.
        if (m_state == State::VarList)
            return Run::List;
        return m_state == State::Block ? Run::Data : Run::None;
    }
    // Rises at each VAR_LIST_BEGIN and at the BEGIN of the wanted block. The state alone could not
    // tell readCiti that the rest of a run already tried on threads is not a new one.
    std::size_t runsBegun() const { return m_runsBegun; }

    // The lines of `walker` as values of `run` into `piece`; safe on any
    // thread.
    void readRunPiece(Run run, touchstone::LineWalker& walker, RunPiece& piece) const
    {
        std::string_view rawLine;
        // The position is noted before each line is fetched, so that a stop lets the calling
        // thread read the offending line again from its beginning.
        for (touchstone::LinePosition before = walker.position(); walker.nextNonEmpty(rawLine);
             before = walker.position()) {
            const std::string_view line = touchstone::data::trimmed(rawLine);
            if (line.empty() || line[0] == '#')
                continue;
            try {
                if (touchstone::equalsIgnoringCase(line, run == Run::List ? "var_list_end" : "end"))
                    piece.stop = before;
                else if (run == Run::List)
                    piece.frequencies.push_back(listedFrequency(line));
                else
                    piece.gammas.push_back(gammaOf(line));
            } catch (const Error&) {
                // The error is dropped, not lost: the calling thread meets the same line again and
                // throws there with its true line number.
                piece.stop = before;
            }
            if (piece.stop)
                return;
        }
        piece.lines = walker.lineNumber();
    }

    // A piece's values of `run` in file order; false, taking nothing, where
    // the data would run past its frequencies: read line by line then.
    bool take(Run run, const RunPiece& piece)
    {
        // Room is reserved before the first values go in; later pieces find the list filled and
        // just append.
        if (run == Run::List) {
            if (m_frequencies.size() == 0)
                reserveFrequencies();
            m_frequencies.add(piece.frequencies);
            return true;
        }
        // The whole piece is refused rather than cut: with 10 frequencies left and 12 values,
        // line-by-line reading hands over the 10 and then throws at the line of the 11th.
        if (piece.gammas.size() > m_frequencies.size() - m_frequencies.taken())
            return false;
        for (const std::complex<double>& gamma : piece.gammas)
            m_consumer(touchstone::ReflectionPoint{m_frequencies.next(), gamma});
        return true;
    }

    // Called after the last line to tell why no complete block was found; it returns quietly only
    // after the block's END. The order matters: each check assumes that those above it did not
    // apply. The first one catches texts of nothing but blank lines and comments, as any other
    // first line has thrown in readKeyword already.
    void finish(std::size_t lastLine) const
    {
        if (!m_seenCitifile)
            throw Error("The file is no CITIfile: it does not start with CITIFILE", 1);
        if (m_state == State::Done)
            return;
        if (m_state == State::Block)
            throw Error("The file ends inside the S[1,1] data, after " + std::to_string(m_frequencies.taken()) + " of its "
                            + std::to_string(m_frequencies.size()) + " points",
                        m_blockLine);
        if (!m_wantedBlock)
            throw Error("The CITIfile holds no S[1,1] data", m_firstDataLine != 0 ? m_firstDataLine : 1);
        throw Error("The file ends before the S[1,1] data", lastLine == 0 ? 1 : lastLine);
    }

private:
    enum class State { Header, VarList, SegList, OtherBlock, Block, Done };

    bool readKeyword(std::string_view line, std::size_t lineNumber)
    {
        const std::vector<std::string_view> parts = header::words(line);
        // There is a first word, since read() passes over lines that are empty once trimmed.
        const std::string_view keyword = parts[0];
        using touchstone::equalsIgnoringCase;
        if (equalsIgnoringCase(keyword, "citifile")) {
            m_seenCitifile = true;
        } else if (!m_seenCitifile) {
            throw Error("The file is no CITIfile: it does not start with CITIFILE");
        } else if (equalsIgnoringCase(keyword, "var")) {
            // In "VAR FREQ MAG 201" the fourth word is the count. It is kept as text, and one that
            // is no number is ignored later instead of failing here; a later VAR line replaces it.
            if (parts.size() >= 4)
                m_declaredCount = std::string(parts[3]);
        } else if (equalsIgnoringCase(keyword, "data")) {
            readDataLine(parts, lineNumber);
        } else if (equalsIgnoringCase(keyword, "var_list_begin")) {
            // A new list replaces the one before, so the frequencies used are those of the last
            // list ahead of the S[1,1] block.
            m_frequencies.clear();
            m_state = State::VarList;
            ++m_runsBegun;
        } else if (equalsIgnoringCase(keyword, "seg_list_begin")) {
            m_frequencies.clear();
            m_state = State::SegList;
        } else if (equalsIgnoringCase(keyword, "begin")) {
            beginBlock(lineNumber);
        }
        // Keywords not named above are passed over, as they have no bearing on the S[1,1] points.
        return true;
    }

    // Blocks carry no name, so the DATA lines are counted to find the right one: the n-th BEGIN
    // holds the data of the n-th DATA line. With S[2,1] declared first and S[1,1] second,
    // m_wantedBlock is 1, and beginBlock skips block 0. Only the first S[1,1] line counts.
    void readDataLine(const std::vector<std::string_view>& parts, std::size_t lineNumber)
    {
        if (m_firstDataLine == 0)
            m_firstDataLine = lineNumber;
        // The name may hold blanks ("S[1, 1]"): the format is the last word.
        std::string name;
        // Joins the words between the keyword and the format: "DATA S[1, 1] RI" gives "S[1,1]". A
        // line of just two words gives an empty name, which does not match.
        for (std::size_t i = 1; i + 1 < parts.size(); ++i)
            name += parts[i];
        if (!m_wantedBlock && isS11(name)) {
            const std::optional<CitiData> format = dataFormatNamed(parts.size() > 2 ? parts.back() : "");
            if (!format)
                throw Error("S[1,1] data must be RI, MAGANGLE, DBANGLE, MAG or DB, not "
                            + touchstone::quotedInput(parts.size() > 2 ? parts.back() : ""));
            m_wantedBlock = m_dataLines;
            m_data = *format;
            m_facts.phaseKnown = isPair(*format);
        }
        ++m_dataLines;
    }

    void beginBlock(std::size_t lineNumber)
    {
        // Every BEGIN is counted, unwanted ones too, or the numbering would drift from that of the
        // DATA lines.
        const std::size_t block = m_blocksBegun++;
        if (!m_wantedBlock || block != *m_wantedBlock) {
            m_state = State::OtherBlock;
            return;
        }
        if (m_frequencies.size() == 0)
            throw Error("The S[1,1] data begins before any VAR_LIST or SEG_LIST gives its frequencies");
        // Checked before any point is handed over, and at a time when the list is sure to be
        // complete.
        checkDeclaredCount();
        m_state = State::Block;
        ++m_runsBegun;
        m_blockLine = lineNumber;
    }

    // As many as VAR tells, if the text can hold them: a guess short of
    // them would copy them all.
    void reserveFrequencies()
    {
        // A listed frequency takes at least a digit and a line break, two bytes, so a count of 201
        // is believed in a text of 402 bytes or more. This keeps an absurd count from asking for
        // huge memory; one that is not believed costs only the reservation.
        double declared = 0.0;
        if (touchstone::parseNumber(m_declaredCount, m_format, declared) == touchstone::NumberStatus::Ok
            && declared >= 0.0 && declared <= double(m_bytes) / 2.0)
            m_frequencies.reserve(std::size_t(declared));
    }

    // "VAR FREQ MAG 201" tells how many frequencies the list must hold.
    void checkDeclaredCount() const
    {
        // A missing or unreadable count is no error. The points of segments count as well: 201
        // agrees with two segments of 101 and 100 points.
        double declared = 0.0;
        if (m_declaredCount.empty() || touchstone::parseNumber(m_declaredCount, m_format, declared)
                                           != touchstone::NumberStatus::Ok)
            return;
        if (declared != double(m_frequencies.size()))
            throw Error("VAR gives " + std::string(m_declaredCount) + " points, but its list holds "
                        + std::to_string(m_frequencies.size()));
    }

    void readSegment(std::string_view line)
    {
        const std::vector<std::string_view> parts = header::words(line);
        if (parts.size() != 4 || !touchstone::equalsIgnoringCase(parts[0], "seg"))
            throw Error("A SEG_LIST line must be SEG START STOP COUNT, not " + touchstone::quotedInput(line));
        const double start = touchstone::data::readNumber(parts[1], m_format) / 1e6;
        const double stop = touchstone::data::readNumber(parts[2], m_format) / 1e6;
        const double count = touchstone::data::readNumber(parts[3], m_format);
        // Written as a negation so that NaN, which fails every comparison, is refused too. The
        // range is checked before the conversion to an integer, and the last test keeps the total
        // count from wrapping around.
        if (!(count >= 1.0 && count <= 1e15) || count != std::floor(count)
            || std::size_t(count) > std::size_t(-1) - m_frequencies.size())
            throw Error("A segment's point count must be a whole number from 1 up, not "
                        + touchstone::quotedInput(parts[3]));
        m_frequencies.addSegment(start, stop, std::size_t(count));
    }

    // The usual line, plain numbers each ended by a comma, a blank or the
    // line's end, is read in one pass.
    bool plainNumbers(std::string_view line, std::size_t wanted, double (&values)[2]) const
    {
        // False means only "not plain", never an error: too few or too many numbers end up here as
        // well, and numbers() then goes over the line again, overwriting whatever was stored in
        // `values`.
        const char* p = line.data();
        const char* const end = p + line.size();
        for (std::size_t i = 0; i < wanted; ++i) {
            while (p < end && (*p == ' ' || *p == '\t' || *p == ','))
                ++p;
            p = touchstone::readPlainNumber(p, end, values[i]);
            if (p == nullptr || (p < end && *p != ' ' && *p != '\t' && *p != ','))
                return false;
        }
        while (p < end && (*p == ' ' || *p == '\t' || *p == ','))
            ++p;
        return p == end;
    }

    // The `wanted` numbers of a data line, separated by commas or blanks.
    void numbers(std::string_view line, std::size_t wanted, double (&values)[2]) const
    {
        if (plainNumbers(line, wanted, values))
            return;
        std::size_t count = 0;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ','))
                ++i;
            const std::size_t begin = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',')
                ++i;
            if (i == begin)
                break;
            // A field too many is counted but not parsed: this makes the count differ from
            // `wanted` and keeps the store below from writing past the two values.
            if (count == wanted) {
                ++count;
                break;
            }
            values[count++] = number(line.substr(begin, i - begin));
        }
        if (count != wanted)
            throw Error(wanted == 1 ? "A line here takes one number"
                                    : "A line here takes two numbers");
    }

    double number(std::string_view field) const
    {
        double value = 0.0;
        const char* end = field.data() + field.size();
        // Only a number that fills the whole field is taken the short way; anything else goes to
        // readNumber, which applies m_format or throws.
        if (touchstone::readPlainNumber(field.data(), end, value) == end)
            return value;
        return touchstone::data::readNumber(field, m_format);
    }

    // The file's hertz become megahertz: 1000000 gives 1. readSegment divides likewise, so both
    // kinds of list yield the same unit.
    double listedFrequency(std::string_view line) const
    {
        double values[2];
        numbers(line, 1, values);
        return values[0] / 1e6;
    }

    void readValues(std::string_view line)
    {
        // Frequencies::next() relies on this check; it comes before parsing, so a surplus line is
        // reported as such even if it is not a number.
        if (m_frequencies.taken() == m_frequencies.size())
            throw Error("The S[1,1] data holds more values than its " + std::to_string(m_frequencies.size())
                        + " frequencies");
        const std::complex<double> gamma = gammaOf(line);
        m_consumer(touchstone::ReflectionPoint{m_frequencies.next(), gamma});
    }

    // One data line as a complex reflection. It reads only m_data and m_format, which stay
    // unchanged while a run is read, so threads may share it.
    std::complex<double> gammaOf(std::string_view line) const
    {
        const bool pair = isPair(m_data);
        // The second value starts at zero since the formats of one number leave it unset, and the
        // NaN check below looks at both.
        double values[2] = {0.0, 0.0};
        numbers(line, pair ? 2 : 1, values);
        if (std::isnan(values[0]) || std::isnan(values[1]))
            throw Error("Invalid floating point operation");
        switch (m_data) {
        case CitiData::RealImaginary:
            return {values[0], values[1]};
        case CitiData::MagnitudeAngle:
            return touchstone::data::fromMagnitudeAngle(values[0], values[1]);
        case CitiData::DecibelAngle:
            // Decibels are of amplitude, hence the 20: -20 dB gives 10^(-20/20) = 0.1.
            return touchstone::data::fromMagnitudeAngle(std::pow(10.0, values[0] / 20.0), values[1]);
        case CitiData::Magnitude:
            // Without a phase the value goes on the real axis at angle zero, and a negative
            // magnitude loses its sign; phaseKnown is false for such data.
            return std::abs(values[0]);
        case CitiData::Decibel:
            return std::pow(10.0, values[0] / 20.0);
        }
        return {};
    }

    const Consumer& m_consumer;
    touchstone::SweepFacts& m_facts;
    const std::uint64_t m_bytes;
    touchstone::NumberFormat m_format;
    State m_state = State::Header;
    bool m_seenCitifile = false;
    std::string m_declaredCount;
    Frequencies m_frequencies;
    std::size_t m_dataLines = 0;
    std::size_t m_blocksBegun = 0;
    std::size_t m_firstDataLine = 0;
    std::optional<std::size_t> m_wantedBlock;
    CitiData m_data = CitiData::RealImaginary;
    std::size_t m_blockLine = 0;
    std::size_t m_runsBegun = 0;
};

} // namespace

namespace {

// Reads the run the reader is in from `from` on in pieces; returns where the
// calling thread is to go on line by line: at the first piece that is not
// plain, or at the end.
template <class Reader>
touchstone::LinePosition readRunOnThreads(Reader& reader, const touchstone::TextLines& lines,
                                          const touchstone::LinePosition& from, const touchstone::ReadingPlan& plan)
{
    // Threads use the reader only through readRunPiece, which must keep off m_frequencies: take()
    // changes it while later pieces may still be parsed.
    const Run run = reader.run();
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, from.offset, plan.pieceSize);
    pieces::SpareStorage<std::vector<double>> spareFrequencies;
    pieces::SpareStorage<std::vector<std::complex<double>>> spareGammas;
    std::size_t linesBefore = from.lineNumber;
    // Holds if every piece is taken: the end of the last one, with the line number brought up to
    // date piece by piece.
    touchstone::LinePosition resume{starts.back(), 0, from.lineNumber};
    std::size_t index = 0;
    pieces::readInPieces<RunPiece>(
        starts.size() - 1, plan.threads,
        [&](std::size_t piece, touchstone::ChunkRoom& room) {
            // Line numbers start at 0 in each piece, since a thread cannot know how many lines lie
            // before it. Only the first piece begins where the walker stood, and so takes over its
            // pendingPartner.
            const touchstone::LinePosition begin{starts[piece], piece == 0 ? from.pendingPartner : char(0), 0};
            LineWalker walker(lines, begin, starts[piece + 1], pieces::walkChunk(plan.pieceSize), &room);
            walker.reportTo(plan.control);
            RunPiece result;
            if (run == Run::List)
                result.frequencies = spareFrequencies.take();
            else
                result.gammas = spareGammas.take();
            reader.readRunPiece(run, walker, result);
            return result;
        },
        [&](RunPiece& piece) {
            const bool taken = reader.take(run, piece);
            spareFrequencies.give(std::move(piece.frequencies));
            spareGammas.give(std::move(piece.gammas));
            if (!taken || piece.stop) {
                // After a stop, the piece's values are already taken and reading resumes at the
                // stopping line; a refused piece is read again from its start. Either place is
                // counted within the piece, so the lines before it are added: a stop after 7 lines
                // with 100 before resumes at 107.
                resume = taken ? *piece.stop : touchstone::LinePosition{starts[index], index == 0 ? from.pendingPartner : char(0), 0};
                resume.lineNumber += linesBefore;
                return false;
            }
            linesBefore += piece.lines;
            resume.lineNumber = linesBefore;
            // Follows the pieces as they are taken, so that a refused one finds its own start; it
            // must not move when reading stops.
            ++index;
            return true;
        },
        [&] {
            spareFrequencies.clear();
            spareGammas.clear();
        });
    return resume;
}

// Drives the reader over the text and joins the two ways of reading: the walker is replaced
// wherever threads have moved the place to go on from.
template <class Consumer>
void readCiti(const touchstone::TextLines& lines, const Consumer& consumer, touchstone::SweepFacts& facts,
              const touchstone::ReadingPlan& plan)
{
    CitiReader<Consumer> reader(consumer, facts, lines.byteCount());
    const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
    // Declared ahead of the walker, which is given its address, so that it outlives it.
    touchstone::ChunkRoom room;
    std::optional<LineWalker> walker;
    walker.emplace(lines);
    walker->reportTo(plan.control);
    try {
        std::string_view line;
        bool goOn = true;
        std::size_t runsRead = 0;
        while (goOn && walker->nextNonEmpty(line)) {
            try {
                goOn = reader.read(line, walker->lineNumber());
            } catch (const Error& error) {
                // An error that knows its line keeps it; the others get the line just read.
                throw Error(error.what(), error.line() != 0 ? error.line() : walker->lineNumber());
            }
            // A run read on threads ends where a piece is not plain; from
            // there on it is read here.
            if (goOn && shared && reader.run() != Run::None && reader.runsBegun() != runsRead) {
                // Noted before the threads start, so each run is tried on them once. If a piece
                // stops at an odd line, the rest of that run is read here rather than starting
                // threads again after every line.
                runsRead = reader.runsBegun();
                const touchstone::LinePosition resume = readRunOnThreads(reader, lines, walker->position(), plan);
                walker.emplace(lines, resume, lines.endOffset(), LineWalker::defaultChunkSize, &room);
                walker->reportTo(plan.control);
            }
        }
        // Outside the inner try, as its errors name lines of their own, such as the BEGIN of an
        // unfinished block.
        reader.finish(walker->lineNumber());
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readCitiReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                         touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan)
{
    readCiti(lines, consumer, facts, plan);
}

// Points are appended to those already in the sweep, while its facts are reset. Points handed over
// before an error stay in it.
void readCitiSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan)
{
    readCiti(
        lines, [&sweep](const touchstone::ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts,
        plan);
}

} // namespace formats
