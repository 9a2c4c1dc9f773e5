/*
 * Walks NEC output line by line through a small state machine: a FREQUENCY line opens a block, the
 * ANTENNA INPUT PARAMETERS heading opens its table, and the first data row closes the table with
 * one point. Small texts and single-threaded plans go through one NecReader. Larger ones are cut
 * into pieces from the first FREQUENCY line on, each read by a reader of its own. The first reader
 * then passes on the pieces' points in order and makes the closing checks for the whole text, so
 * its finish() must come last.
 */
#include "nec_output_reader.h"

#include "impedance.h"
#include "piece_reading.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/number_rules.h"
#include "touchstone/option_line.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace formats {

namespace {

using touchstone::Error;

constexpr double referenceResistance = 50.0;

touchstone::NumberFormat necNumbers()
{
    touchstone::NumberFormat format;
    format.decimalSeparator = '.';
    format.thousandsSeparator = '\0';
    return format;
}

// The fields of a row; writers with narrow columns glue a negative number to
// the one before it ("6.7028E+01-4.8002E+01"), so a sign after a digit
// starts a field too.
std::vector<std::string_view> rowFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
            // Only a sign right after a digit splits, so an exponent's sign stays where it is:
            // "6.7028E+01-4.8002E+01" gives "6.7028E+01" and "-4.8002E+01". The ++i before this
            // test keeps line[i - 1] inside the field and lets a field begin with a sign.
            if (i < line.size() && (line[i] == '-' || line[i] == '+') && line[i - 1] >= '0' && line[i - 1] <= '9')
                break;
        }
        if (i > begin)
            fields.push_back(line.substr(begin, i - begin));
    }
    return fields;
}

// Digits alone: a sign, a decimal point or an empty field makes it false.
bool isWholeNumber(std::string_view field)
{
    if (field.empty())
        return false;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Cuts by the word's length without comparing, so the caller must have checked that the line
// starts with the word, in whatever case.
std::string_view afterWord(std::string_view line, std::string_view word)
{
    return touchstone::data::trimmed(line.substr(word.size()));
}

// A template over what receives the points, so that the pieces' stores cost
// no call of their own per point.
template <class Consumer>
class NecReader {
public:
    // `skipToFrequency`: for a piece of the file, whose lines before its
    // first FREQUENCY line are its forerunner's.
    NecReader(const Consumer& consumer, bool skipToFrequency)
        : m_consumer(consumer), m_format(necNumbers()), m_skipping(skipToFrequency)
    {
    }

    // Takes the lines in file order. The FREQUENCY test comes first because such a line both ends
    // the skipping and starts a new block, whatever state the last one was left in.
    void read(std::string_view rawLine, std::size_t lineNumber)
    {
        const std::string_view line = touchstone::data::trimmed(rawLine);
        if (isNecFrequencyLine(line)) {
            m_skipping = false;
            readFrequency(line, lineNumber);
            return;
        }
        if (m_skipping)
            return;
        if (line.find("ANTENNA INPUT PARAMETERS") != std::string_view::npos) {
            if (!m_frequency)
                throw Error("ANTENNA INPUT PARAMETERS come before any FREQUENCY line");
            // A block that has given its point opens no further table, so it never gives two.
            m_inInputParameters = !m_pointTaken;
            return;
        }
        if (m_inInputParameters)
            readInputRow(line);
    }

    // Whether the lines after the last one read may still give the point of
    // its frequency block.
    bool blockOpen() const { return m_frequency && !m_pointTaken; }

    // Points read elsewhere, handed on in file order.
    void take(const touchstone::SweepPoints& points)
    {
        for (const touchstone::ReflectionPoint& point : points)
            m_consumer(point);
        // The pieces' points bypass readInputRow(), so without this finish() would report a text
        // full of points as having none.
        m_anyPoint = m_anyPoint || !points.empty();
    }

    void finish(std::size_t lastLine) const
    {
        if (m_firstFrequencyLine == 0)
            throw Error("The file holds no FREQUENCY line, so it is no NEC output", lastLine == 0 ? 1 : lastLine);
        if (!m_anyPoint)
            throw Error("No frequency block has ANTENNA INPUT PARAMETERS: the model has no voltage source",
                        m_firstFrequencyLine);
    }
private:
    void readFrequency(std::string_view line, std::size_t lineNumber)
    {
        std::string_view rest = afterWord(line, "FREQUENCY");
        // Drops the ':' or '=' that isNecFrequencyLine() has already found there, so rest is not
        // empty here.
        rest = touchstone::data::trimmed(rest.substr(1));
        const std::size_t end = rest.find_first_of(" \t");
        const double value = touchstone::data::readNumber(rest.substr(0, end), m_format);
        const std::string_view unit
            = end == std::string_view::npos ? std::string_view() : touchstone::data::trimmed(rest.substr(end));
        // Stays MHz when the unit is missing or is none of those below: "FREQUENCY : 1.4000E+01
        // MHz" gives 14 MHz.
        touchstone::FrequencyUnit frequencyUnit = touchstone::FrequencyUnit::MHz;
        if (touchstone::equalsIgnoringCase(unit, "hz"))
            frequencyUnit = touchstone::FrequencyUnit::Hz;
        else if (touchstone::equalsIgnoringCase(unit, "khz"))
            frequencyUnit = touchstone::FrequencyUnit::KHz;
        else if (touchstone::equalsIgnoringCase(unit, "ghz"))
            frequencyUnit = touchstone::FrequencyUnit::GHz;
        m_frequency = touchstone::data::frequencyInMegahertz(value, frequencyUnit);
        // Both flags are reset so that a block without a table leaves nothing behind for the next
        // one.
        m_pointTaken = false;
        m_inInputParameters = false;
        if (m_firstFrequencyLine == 0)
            m_firstFrequencyLine = lineNumber;
    }

    // The column heads come first; the first row is the first source's.
    void readInputRow(std::string_view line)
    {
        const std::vector<std::string_view> fields = rowFields(line);
        if (fields.empty())
            return;
        // The heads leave the table open, so the next line is tried as a row.
        if (touchstone::equalsIgnoringCase(fields[0], "tag") || touchstone::equalsIgnoringCase(fields[0], "no:"))
            return;
        // Closed before the checks: one row is looked at, and the rows of further sources are
        // passed over.
        m_inInputParameters = false;
        // Zre and Zim are fields 6 and 7 counted from 0, hence at least eight. TAG and SEG must be
        // whole numbers, which tells a data row from stray text.
        if (fields.size() < 8 || !isWholeNumber(fields[0]) || !isWholeNumber(fields[1]))
            throw Error("The first row of ANTENNA INPUT PARAMETERS must be TAG SEG Vre Vim Ire Iim Zre Zim");
        const double resistance = touchstone::data::readNumber(fields[6], m_format);
        const double reactance = touchstone::data::readNumber(fields[7], m_format);
        if (std::isnan(resistance) || std::isnan(reactance))
            throw Error("Invalid floating point operation");
        m_pointTaken = true;
        m_anyPoint = true;
        // m_frequency holds a value here, because read() opens no table before a FREQUENCY line.
        m_consumer(touchstone::ReflectionPoint{
            *m_frequency, reflectionOfImpedance(resistance, reactance, referenceResistance)});
    }

    // A reference, so the consumer must outlive the reader.
    const Consumer& m_consumer;
    const touchstone::NumberFormat m_format;
    bool m_skipping;
    // Empty until the first FREQUENCY line; read() and blockOpen() rely on that.
    std::optional<double> m_frequency;
    bool m_pointTaken = false;
    bool m_inInputParameters = false;
    bool m_anyPoint = false;
    // 0 stands for none seen yet; later FREQUENCY lines leave it alone.
    std::size_t m_firstFrequencyLine = 0;
};

} // namespace

// The ':' or '=' is required so that text merely beginning with the word does not start a block.
// The line must come trimmed, as the word is looked for at its very start.
bool isNecFrequencyLine(std::string_view line)
{
    if (!touchstone::startsWithIgnoringCase(line, "frequency"))
        return false;
    const std::string_view rest = afterWord(line, "FREQUENCY");
    return !rest.empty() && (rest[0] == ':' || rest[0] == '=');
}

namespace {

using Points = touchstone::SweepPoints;

struct PointsInto {
    Points* points;
    void operator()(const touchstone::ReflectionPoint& point) const { points->push_back(point); }
};

// What a thread read of the blocks whose FREQUENCY line lies in its piece,
// the last of them read on past the piece's end as far as its point.
struct BlockPiece {
    Points points;
    std::size_t lines = 0; // of the piece
    bool badLine = false;
    std::string message;
    std::size_t errorLine = 0; // from the piece's start
};

// Reads one piece on whichever thread took it. A bad line is noted in the result instead of
// thrown, so that the points before it still get handed on and the line number can be made
// absolute once the lines of earlier pieces are known.
BlockPiece readBlockPiece(const touchstone::TextLines& lines, const touchstone::LinePosition& begin,
                          std::uint64_t end, const touchstone::ReadingPlan& plan, touchstone::ChunkRoom& room,
                          Points storage)
{
    BlockPiece piece;
    piece.points = std::move(storage);
    const PointsInto into{&piece.points};
    NecReader<PointsInto> reader(into, true);
    const auto readLine = [&](std::string_view line, std::size_t lineNumber) {
        try {
            reader.read(line, lineNumber);
            return true;
        } catch (const Error& error) {
            piece.badLine = true;
            piece.message = error.what();
            piece.errorLine = lineNumber;
            return false;
        }
    };
    std::string_view line;
    touchstone::LineWalker walker(lines, begin, end, pieces::walkChunk(plan.pieceSize), &room);
    walker.reportTo(plan.control);
    while (walker.nextNonEmpty(line)) {
        if (!readLine(line, walker.lineNumber()))
            return piece;
    }
    // Taken before reading on past the end: those further lines are counted by the next piece, and
    // counting them here too would shift every later error's line number.
    piece.lines = walker.lineNumber();
    if (!reader.blockOpen())
        return piece;
    // Starts counting at the piece's own lines, so an error past the end is still numbered from
    // the piece's start.
    touchstone::LineWalker after(lines, {end, 0, piece.lines}, lines.endOffset(), pieces::walkChunk(plan.pieceSize),
                                 &room);
    after.reportTo(plan.control);
    // The next FREQUENCY line belongs to a later piece, so the block ends there even without a
    // point. blockOpen() is asked first, so no line is fetched once the point is there.
    while (reader.blockOpen() && after.nextNonEmpty(line) && !isNecFrequencyLine(touchstone::data::trimmed(line))) {
        if (!readLine(line, after.lineNumber()))
            return piece;
    }
    return piece;
}

// Reads from `from` to the end of the text in pieces, with `reader` as the collector. The second
// lambda runs on the calling thread in piece order, which is why linesBefore and the consumer need
// no lock.
template <class Consumer>
void readBlocksOnThreads(NecReader<Consumer>& reader, const touchstone::TextLines& lines,
                         const touchstone::LinePosition& from, const touchstone::ReadingPlan& plan)
{
    // Holds one entry more than there are pieces: piece i runs from starts[i] to starts[i + 1].
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, from.offset, plan.pieceSize);
    pieces::SpareStorage<Points> spares;
    std::size_t linesBefore = from.lineNumber;
    pieces::readInPieces<BlockPiece>(
        starts.size() - 1, plan.threads,
        [&](std::size_t index, touchstone::ChunkRoom& room) {
            // Only the first piece can start between two paired line ends; the others start after
            // a whole run of them. Lines count from 0 in each piece.
            const touchstone::LinePosition begin{starts[index], index == 0 ? from.pendingPartner : char(0), 0};
            return readBlockPiece(lines, begin, starts[index + 1], plan, room, spares.take());
        },
        [&](BlockPiece& piece) {
            // Points go out before the error is thrown, as they would in a reading line by line.
            reader.take(piece.points);
            spares.give(std::move(piece.points));
            if (piece.badLine)
                throw Error(piece.message, linesBefore + piece.errorLine);
            linesBefore += piece.lines;
            return true;
        },
        [&] { spares.clear(); });
    lines.failIfChanged();
}

// Starts out line by line in either case. Lines before the first FREQUENCY line are therefore
// checked here, and a table among them is an error even when the rest is shared out.
template <class Consumer>
void readNec(const touchstone::TextLines& lines, const Consumer& consumer, const touchstone::ReadingPlan& plan)
{
    NecReader<Consumer> reader(consumer, false);
    touchstone::LineWalker walker(lines);
    walker.reportTo(plan.control);
    const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
    std::string_view line;
    // The position before the line about to be read, so that the pieces can start at the FREQUENCY
    // line itself and not after it.
    touchstone::LinePosition before = walker.position();
    while (walker.nextNonEmpty(line)) {
        try {
            reader.read(line, walker.lineNumber());
        } catch (const Error& error) {
            throw Error(error.what(), walker.lineNumber());
        }
        // Each block stands alone from its FREQUENCY line on: the pieces
        // read from the first one, which they read again.
        if (shared && isNecFrequencyLine(touchstone::data::trimmed(line))) {
            readBlocksOnThreads(reader, lines, before, plan);
            // The 1 is not used: a FREQUENCY line has been read by now, so only the check for
            // points can fail.
            reader.finish(1);
            return;
        }
        before = walker.position();
    }
    reader.finish(walker.lineNumber());
}

} // namespace

void readNecReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan)
{
    // The facts are set before reading, so they hold even when the reading throws.
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = referenceResistance;
    try {
        readNec(lines, consumer, plan);
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

void readNecSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan)
{
    sweep.facts = touchstone::SweepFacts{};
    sweep.facts.referenceResistance = referenceResistance;
    try {
        // The temporary PointsInto lives until readNec() returns, which is as long as the reader
        // refers to it.
        readNec(lines, PointsInto{&sweep.points}, plan);
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace formats
