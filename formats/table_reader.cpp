/*
 * Turns the lines of a table into reflection points and notes whether its S22 column holds a
 * measurement. The calling thread walks past comments and header to the first row, which fixes the
 * separator for the rest. The remaining rows are then read in the same loop or, for a large enough
 * input and more than one thread, in pieces that are taken in file order. Line numbers within a
 * piece are relative and are added up as the pieces are taken, so errors name lines of the whole
 * table.
 */
#include "table_reader.h"

#include "piece_reading.h"
#include "table_row.h"

#include "touchstone/piece_queue.h"
#include "touchstone/unmeasured.h"

#include <exception>
#include <new>
#include <optional>
#include <vector>

namespace formats {

namespace {

using touchstone::Error;
using touchstone::LinePosition;
using touchstone::LineWalker;
using touchstone::ReadingPlan;
using touchstone::ReflectionPoint;
using touchstone::TextLines;
using Points = touchstone::SweepPoints;

// Whether a two-port table's S22 holds a measurement, row by row; a row
// whose S22 cannot be read tells nothing.
class S22Watch {
public:
    S22Watch(const TableLayout& s22, char separator, const touchstone::NumberFormat& format)
        : m_row(s22, separator, format)
    {
    }

    bool measuredIn(std::string_view line) const
    {
        ReflectionPoint point{};
        try {
            // A row without data gives false here, and an S22 field that cannot be read throws;
            // both count as not measured, so a bad S22 column doesn't stop the reading of the
            // table.
            return m_row.read(line, point) && !touchstone::isPlaceholder(point.gamma);
        } catch (const Error&) {
            return false;
        }
    }

private:
    const TableRow m_row;
};

// One row through `row`, an error naming the line; then, until one is
// found, whether its S22 is measured.
template <class Consumer>
void readRow(const TableRow& row, std::string_view line, std::size_t lineNumber, const Consumer& consumer,
             const S22Watch* watch, bool& s22Measured)
{
    ReflectionPoint point{};
    try {
        if (!row.read(line, point))
            return;
    } catch (const Error& error) {
        throw Error(error.what(), lineNumber);
    }
    consumer(point);
    // Runs only after the row itself was read, so a bad row adds nothing to the flag. Once the
    // flag is true the second parse of each line is saved.
    if (watch && !s22Measured)
        s22Measured = watch->measuredIn(line);
}

// What a thread read of a piece, for the calling thread to hand on.
struct Piece {
    std::size_t count = 0; // points read
    Points points;         // the points, unless they were written into the sweep
    bool placed = false;
    // With count this also gives where the piece's points begin: an end of 5000 and a count of 200
    // mean a start at 4800.
    std::size_t placedEnd = 0; // where the points written into place end
    std::size_t lines = 0;     // walked to the piece's end, or to its bad line
    bool badLine = false;
    std::string message;
    bool s22Measured = false; // in the rows before any bad line
    std::exception_ptr failure;

    bool goesOn() const { return !badLine && !failure; }
};

// Errors are kept in the piece rather than thrown, as this also runs on helper threads: a bad row
// becomes badLine with its message, anything else goes into failure. The caller's loop raises them
// when the piece's turn comes.
Piece readPiece(const TextLines& lines, const TableRow& row, const S22Watch* watch, const LinePosition& begin,
                std::uint64_t end, const ReadingPlan& plan, touchstone::ChunkRoom& room, Points& points)
{
    Piece piece;
    points.clear();
    try {
        LineWalker walker(lines, begin, end, pieces::walkChunk(plan.pieceSize), &room);
        walker.reportTo(plan.control);
        std::string_view line;
        ReflectionPoint point{};
        while (walker.nextNonEmpty(line)) {
            try {
                if (!row.read(line, point))
                    continue;
                points.push_back(point);
                if (watch && !piece.s22Measured)
                    piece.s22Measured = watch->measuredIn(line);
            } catch (const Error& error) {
                piece.badLine = true;
                piece.message = error.what();
                // The bad line's number within the piece, since the walker started counting at 0;
                // the calling thread adds the lines before the piece.
                piece.lines = walker.lineNumber();
                break;
            }
        }
        if (!piece.badLine)
            piece.lines = walker.lineNumber();
    } catch (...) {
        piece.failure = std::current_exception();
    }
    // Set after a bad line too: the rows before it are still handed on, as a single thread would
    // have done.
    piece.count = points.size();
    return piece;
}

// The rows after the first one, in pieces: the first goes on from `from`,
// the others start after a run of line ends, where nothing pairs across.
// With a `room`, the threads write the points straight into it.
template <class Consumer>
void readPieces(const TextLines& lines, const TableRow& row, const S22Watch* watch, const LinePosition& from,
                const Consumer& consumer, bool& s22Measured, const ReadingPlan& plan,
                touchstone::pieces::SweepRoom* room)
{
    using Queue = touchstone::pieces::PieceQueue<Piece>;
    // One more entry than there are pieces: piece i runs from starts[i] to starts[i + 1].
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, from.offset, plan.pieceSize);
    const std::size_t count = starts.size() - 1;
    Queue queue(count, 2 * std::size_t(plan.threads), room ? room->placement() : nullptr);
    // Only the first piece continues an earlier walk and so takes over its pending partner. Each
    // piece counts its lines from 0, as the lines before it are not known yet.
    const auto begin = [&](std::size_t index) {
        return LinePosition{starts[index], index == 0 ? from.pendingPartner : char(0), 0};
    };
    touchstone::ChunkRoom chunks;
    Points points;
    touchstone::pieces::Sleeper sleeper;
    const auto readOne = [&](std::size_t index) {
        queue.finish(index, readPiece(lines, row, watch, begin(index), starts[index + 1], plan, chunks, points), points,
                     sleeper);
    };
    // Declared after everything the helpers use, so that they are joined first.
    touchstone::pieces::Helpers<Queue> helpers(queue);
    // One less than the plan's threads, because the calling thread reads too, through readOne: 4
    // threads mean 3 helpers. Each helper has buffers of its own, so nothing is shared while
    // parsing.
    helpers.start(plan.threads - 1, [&] {
        touchstone::ChunkRoom helperChunks;
        Points helperPoints;
        touchstone::pieces::Sleeper helperSleeper;
        std::size_t index = 0;
        while (queue.claim(index, helperSleeper))
            queue.finish(index,
                         readPiece(lines, row, watch, begin(index), starts[index + 1], plan, helperChunks,
                                   helperPoints),
                         helperPoints, helperSleeper);
    });

    std::size_t linesBefore = from.lineNumber;
    for (std::size_t index = 0; index < count; ++index) {
        Piece piece = queue.take(index, sleeper, readOne);
        if (piece.failure && pieces::isLackOfMemory(piece.failure)) {
            // Memory ran short with helpers: the rest is read here alone, with
            // what the helpers held given back, the same points as on one
            // thread.
            helpers.stop();
            if (room) {
                // The failed piece is read again from its start below, so any points it had placed
                // must go first, or they would appear twice.
                if (piece.placed)
                    room->setPlacedCount(piece.placedEnd - piece.count);
                room->settle();
            }
            queue.dropReadAhead();
            points = Points();
            // Goes on with linesBefore, so this walker already counts in lines of the whole table
            // and readRow can name them without adding anything.
            LineWalker rest(lines, index == 0 ? from : LinePosition{starts[index], 0, linesBefore}, lines.endOffset(),
                            pieces::walkChunk(plan.pieceSize), &chunks);
            rest.reportTo(plan.control);
            std::string_view line;
            while (rest.nextNonEmpty(line))
                readRow(row, line, rest.lineNumber(), consumer, watch, s22Measured);
            lines.failIfChanged();
            return;
        }
        if (piece.failure)
            std::rethrow_exception(piece.failure);
        if (room && piece.placed)
            room->setPlacedCount(piece.placedEnd);
        if (!piece.placed) {
            // The consumer may append to the same vector the room writes into, so the room is
            // settled before the points are handed over.
            if (room)
                room->settle();
            for (const ReflectionPoint& point : piece.points)
                consumer(point);
            queue.recycle(std::move(piece.points));
        }
        s22Measured = s22Measured || piece.s22Measured;
        // Comes after the piece's points and S22 flag were passed on, so everything ahead of the
        // bad line is kept. Since pieces are taken in order, the error raised is the earliest one
        // in the table.
        if (piece.badLine)
            throw Error(piece.message, linesBefore + piece.lines);
        linesBefore += piece.lines;
    }
    lines.failIfChanged();
}

template <class Consumer>
void readTable(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
               const Consumer& consumer, const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort,
               bool& s22Measured, Points* sweep)
{
    LineWalker walker(lines);
    walker.reportTo(plan.control);
    std::string_view line;
    std::optional<TableRow> row;
    std::size_t firstHeaderLine = 0;
    while (walker.nextNonEmpty(line)) {
        if (layout.skip && walker.lineNumber() <= *layout.skip)
            continue;
        const std::string_view trimmed = touchstone::data::trimmed(line);
        if (trimmed.empty() || TableRow::isComment(trimmed))
            continue;
        // Until the first row, each line tells its own separator: a title
        // may have none.
        const char separator = layout.separator != 0 ? layout.separator : separatorOfLine(trimmed);
        row.emplace(layout, separator, format);
        // With a given skip the next line that is not a comment must be a row, and a text there is
        // an error naming the line instead of more header.
        if (!layout.skip && !row->startsLikeRow(trimmed)) {
            if (firstHeaderLine == 0)
                firstHeaderLine = walker.lineNumber();
            continue;
        }
        std::optional<S22Watch> watch;
        if (twoPort)
            watch.emplace(twoPort->s22, separator, format);
        const S22Watch* const watching = watch ? &*watch : nullptr;
        // The first row is read before the work is split, so the pieces start at the position just
        // behind it.
        readRow(*row, line, walker.lineNumber(), consumer, watching, s22Measured);
        const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
        if (shared) {
            std::optional<touchstone::pieces::SweepRoom> room;
            if (sweep)
                room.emplace(*sweep);
            readPieces(lines, *row, watching, walker.position(), consumer, s22Measured, plan, room ? &*room : nullptr);
            return;
        }
        while (walker.nextNonEmpty(line))
            readRow(*row, line, walker.lineNumber(), consumer, watching, s22Measured);
        return;
    }
    // Blank, comment and skipped lines don't set firstHeaderLine, so an input of only those ends
    // here without an error and without points.
    if (firstHeaderLine != 0)
        throw Error("No frequency column found: no line has a number in column "
                        + std::to_string(layout.frequencyColumn),
                    firstHeaderLine);
}

} // namespace

// The order matters where commas are decimal points: "14,1;50,2;3,7" gives ';' and so three
// fields, not four.
char separatorOfLine(std::string_view line)
{
    for (const char separator : {';', ',', '\t'}) {
        if (line.find(separator) != std::string_view::npos)
            return separator;
    }
    return ' ';
}

namespace {

template <class Consumer>
void readTableWith(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                   const Consumer& consumer, touchstone::SweepFacts& facts, const ReadingPlan& plan,
                   const std::optional<TwoPortTable>& twoPort, Points* sweep)
{
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = layout.referenceResistance;
    // An SWR gives only the magnitude of gamma: 3 becomes 0.5 with no angle.
    facts.phaseKnown = layout.values != TableValues::Swr;
    if (twoPort) {
        facts.ports = 2;
        facts.port = twoPort->port;
    }
    try {
        // The flag is passed by reference, so it keeps what was found even when a bad row ends the
        // reading.
        readTable(lines, layout, format, consumer, plan, twoPort, facts.s22Measured, sweep);
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readTableReflections(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                          const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                          const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort)
{
    readTableWith(lines, layout, format, consumer, facts, plan, twoPort, nullptr);
}

void readTableSweep(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                    touchstone::Sweep& sweep, const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort)
{
    // The consumer and the last argument lead to the same vector: threads can write points
    // straight into it, and the others are appended. The facts are replaced, while points already
    // there stay.
    readTableWith(
        lines, layout, format, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts,
        plan, twoPort, &sweep.points);
}

} // namespace formats
