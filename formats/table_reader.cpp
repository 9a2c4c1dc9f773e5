#include "table_reader.h"

#include "piece_reading.h"
#include "table_row.h"

#include "touchstone/unmeasured.h"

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
    if (watch && !s22Measured)
        s22Measured = watch->measuredIn(line);
}

// What a thread read of a piece, for the calling thread to hand on.
struct Piece {
    Points points;
    std::size_t lines = 0; // walked to the piece's end, or to its bad line
    bool badLine = false;
    std::string message;
    bool s22Measured = false; // in the rows before any bad line
};

Piece readPiece(const TextLines& lines, const TableRow& row, const S22Watch* watch, const LinePosition& begin,
                std::uint64_t end, const ReadingPlan& plan, touchstone::ChunkRoom& room, Points storage)
{
    Piece piece;
    piece.points = std::move(storage);
    LineWalker walker(lines, begin, end, pieces::walkChunk(plan.pieceSize), &room);
    walker.reportTo(plan.control);
    std::string_view line;
    ReflectionPoint point{};
    while (walker.nextNonEmpty(line)) {
        try {
            if (!row.read(line, point))
                continue;
            piece.points.push_back(point);
            if (watch && !piece.s22Measured)
                piece.s22Measured = watch->measuredIn(line);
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
void readPieces(const TextLines& lines, const TableRow& row, const S22Watch* watch, const LinePosition& from,
                const Consumer& consumer, bool& s22Measured, const ReadingPlan& plan)
{
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, from.offset, plan.pieceSize);
    pieces::SpareStorage<Points> spares;
    std::size_t linesBefore = from.lineNumber;
    pieces::readInPieces<Piece>(
        starts.size() - 1, plan.threads,
        [&](std::size_t index, touchstone::ChunkRoom& room) {
            const LinePosition begin{starts[index], index == 0 ? from.pendingPartner : char(0), 0};
            return readPiece(lines, row, watch, begin, starts[index + 1], plan, room, spares.take());
        },
        [&](Piece& piece) {
            for (const ReflectionPoint& point : piece.points)
                consumer(point);
            spares.give(std::move(piece.points));
            s22Measured = s22Measured || piece.s22Measured;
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
               const Consumer& consumer, const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort,
               bool& s22Measured)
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
        std::optional<S22Watch> watch;
        if (twoPort)
            watch.emplace(twoPort->s22, separator, format);
        const S22Watch* const watching = watch ? &*watch : nullptr;
        readRow(*row, line, walker.lineNumber(), consumer, watching, s22Measured);
        const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
        if (shared) {
            readPieces(lines, *row, watching, walker.position(), consumer, s22Measured, plan);
            return;
        }
        while (walker.nextNonEmpty(line))
            readRow(*row, line, walker.lineNumber(), consumer, watching, s22Measured);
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
                   const Consumer& consumer, touchstone::SweepFacts& facts, const ReadingPlan& plan,
                   const std::optional<TwoPortTable>& twoPort)
{
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = layout.referenceResistance;
    facts.phaseKnown = layout.values != TableValues::Swr;
    if (twoPort) {
        facts.ports = 2;
        facts.port = twoPort->port;
    }
    try {
        readTable(lines, layout, format, consumer, plan, twoPort, facts.s22Measured);
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readTableReflections(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                          const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                          const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort)
{
    readTableWith(lines, layout, format, consumer, facts, plan, twoPort);
}

void readTableSweep(const TextLines& lines, const TableLayout& layout, const touchstone::NumberFormat& format,
                    touchstone::Sweep& sweep, const ReadingPlan& plan, const std::optional<TwoPortTable>& twoPort)
{
    readTableWith(
        lines, layout, format, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts,
        plan, twoPort);
}

} // namespace formats
