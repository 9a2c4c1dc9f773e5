#include "table_reader.h"

#include "piece_reading.h"
#include "table_row.h"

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

// One row through `row`, an error naming the line.
template <class Consumer>
void readRow(const TableRow& row, std::string_view line, std::size_t lineNumber, const Consumer& consumer)
{
    ReflectionPoint point{};
    try {
        if (!row.read(line, point))
            return;
    } catch (const Error& error) {
        throw Error(error.what(), lineNumber);
    }
    consumer(point);
}

// What a thread read of a piece, for the calling thread to hand on.
struct Piece {
    Points points;
    std::size_t lines = 0; // walked to the piece's end, or to its bad line
    bool badLine = false;
    std::string message;
};

Piece readPiece(const TextLines& lines, const TableRow& row, const LinePosition& begin, std::uint64_t end,
                const ReadingPlan& plan, touchstone::ChunkRoom& room, Points storage)
{
    Piece piece;
    piece.points = std::move(storage);
    LineWalker walker(lines, begin, end, pieces::walkChunk(plan.pieceSize), &room);
    walker.reportTo(plan.control);
    std::string_view line;
    ReflectionPoint point{};
    while (walker.nextNonEmpty(line)) {
        try {
            if (row.read(line, point))
                piece.points.push_back(point);
        } catch (const Error& error) {
            piece.badLine = true;
            piece.message = error.what();
            piece.lines = walker.lineNumber();
            return piece;
        }
    }
    piece.lines = walker.lineNumber();
    return piece;
}

// The rows after the first one, in pieces: the first goes on from `from`,
// the others start after a run of line ends, where nothing pairs across.
template <class Consumer>
void readPieces(const TextLines& lines, const TableRow& row, const LinePosition& from, const Consumer& consumer,
                const ReadingPlan& plan)
{
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, from.offset, plan.pieceSize);
    pieces::SpareStorage<Points> spares;
    std::size_t linesBefore = from.lineNumber;
    pieces::readInPieces<Piece>(
        starts.size() - 1, plan.threads,
        [&](std::size_t index, touchstone::ChunkRoom& room) {
            const LinePosition begin{starts[index], index == 0 ? from.pendingPartner : char(0), 0};
            return readPiece(lines, row, begin, starts[index + 1], plan, room, spares.take());
        },
        [&](Piece& piece) {
            for (const ReflectionPoint& point : piece.points)
                consumer(point);
            spares.give(std::move(piece.points));
            if (piece.badLine)
                throw Error(piece.message, linesBefore + piece.lines);
            linesBefore += piece.lines;
            return true;
        },
        [&] { spares.clear(); });
    lines.failIfChanged();
}

template <class Consumer>
void readTable(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
               const Consumer& consumer, const ReadingPlan& plan)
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
        if (!layout.skip && !row->startsLikeRow(trimmed)) {
            if (firstHeaderLine == 0)
                firstHeaderLine = walker.lineNumber();
            continue;
        }
        readRow(*row, line, walker.lineNumber(), consumer);
        const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
        if (shared) {
            readPieces(lines, *row, walker.position(), consumer, plan);
            return;
        }
        while (walker.nextNonEmpty(line))
            readRow(*row, line, walker.lineNumber(), consumer);
        return;
    }
    if (firstHeaderLine != 0)
        throw Error("No frequency column found: no line has a number in column "
                        + std::to_string(layout.frequencyColumn),
                    firstHeaderLine);
}

} // namespace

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
                   const Consumer& consumer, touchstone::SweepFacts& facts, const ReadingPlan& plan)
{
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = layout.referenceResistance;
    facts.phaseKnown = layout.values != TableValues::Swr;
    try {
        readTable(lines, layout, format, consumer, plan);
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readTableReflections(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                          const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                          const ReadingPlan& plan)
{
    readTableWith(lines, layout, format, consumer, facts, plan);
}

void readTableSweep(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                    touchstone::Sweep& sweep, const ReadingPlan& plan)
{
    readTableWith(
        lines, layout, format, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts,
        plan);
}

} // namespace formats
