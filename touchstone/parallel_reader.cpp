#include "parallel_reader.h"

#include "piece_queue.h"
#include "point_estimate.h"
#include "read_control.h"
#include "sweep_line_reader.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace touchstone {

namespace {

using Points = std::vector<ReflectionPoint>;
using pieces::isLackOfMemory;
using pieces::Sleeper;
using pieces::SweepRoom;
using pieces::walkChunk;

// Headers longer than this are rare enough to be read on one thread rather
// than kept for every helper to read again.
constexpr std::size_t largestSharedHeader = 64 * 1024;

std::uint64_t pieceSizeFor(const ReadingPlan& plan, std::uint64_t bytes)
{
    return pieces::pieceSize(plan.threads, plan.pieceSize, bytes);
}

struct PointsInto {
    Points* points;
    void operator()(const ReflectionPoint& point) const { points->push_back(point); }
};

// The lines before the first data line, which every helper reads first so
// that it reads its piece as the file's own reader would.
struct Header {
    std::vector<std::string> lines;
    std::size_t bytes = 0;
};

// What a thread found in its piece, for the calling thread to hand on.
struct PieceResult {
    enum class End { Whole, ControlLine, LineError, Failure };
    End end = End::Whole;
    std::size_t count = 0; // points read
    Points points;         // the points, unless they were written into the sweep
    bool placed = false;
    std::size_t placedEnd = 0; // where the points written into place end
    // Lines walked (Whole), or the number of the control or error line,
    // counted from the piece's start.
    std::size_t lines = 0;
    std::string text;   // the control line, or the error's message
    LinePosition after; // just after the control line
    std::exception_ptr failure;

    bool goesOn() const { return end == End::Whole; }
};

class PieceReading {
public:
    PieceReading(const TextLines& lines, const NumberFormat& format, const Header& header, const ReadingPlan& plan,
                 std::uint64_t pieceSize)
        : m_lines(lines)
        , m_format(format)
        , m_header(header)
        , m_plan(plan)
        , m_chunk(walkChunk(pieceSize))
        , m_pointsPerByte(double(estimatePointCount(lines)) / double(std::max<std::uint64_t>(lines.byteCount(), 1)))
    {
    }

    // Reads the piece from `from` (its lines counted from 0) up to `end`
    // into `points`, which it empties first.
    PieceResult read(const LinePosition& from, std::uint64_t end, Points& points, ChunkRoom& room) const
    {
        PieceResult result;
        points.clear();
        try {
            points.reserve(std::size_t(double(end - from.offset) * m_pointsPerByte));
            SweepFacts facts;
            const PointsInto into{&points};
            auto reader = detail::startReader(m_lines, m_format, 1, into, facts);
            for (const std::string& line : m_header.lines)
                reader.read(line, 0);
            LineWalker walker(m_lines, from, end, m_chunk, &room);
            walker.reportTo(m_plan.control);
            std::string_view line;
            while (walker.nextNonEmpty(line)) {
                result.lines = walker.lineNumber();
                if (decltype(reader)::isControlLine(line)) {
                    result.end = PieceResult::End::ControlLine;
                    result.text = std::string(line);
                    result.after = walker.position();
                    break;
                }
                try {
                    reader.read(line, walker.lineNumber());
                } catch (const Error& error) {
                    result.end = PieceResult::End::LineError;
                    result.text = error.what();
                    break;
                }
            }
            if (result.end == PieceResult::End::Whole)
                result.lines = walker.lineNumber();
        } catch (...) {
            result.end = PieceResult::End::Failure;
            result.failure = std::current_exception();
        }
        result.count = points.size();
        return result;
    }

private:
    const TextLines& m_lines;
    const NumberFormat& m_format;
    const Header& m_header;
    const ReadingPlan& m_plan;
    const std::size_t m_chunk;
    const double m_pointsPerByte;
};

// Reads the header lines into `reader` up to and including the first data
// line. False when the rest is better read by `walker` alone: no data line,
// a long header, or data lines that depend on each other.
template <class Reader>
bool readHeader(Reader& reader, LineWalker& walker, Header& header)
{
    std::string_view line;
    while (walker.nextNonEmpty(line)) {
        detail::readLine(reader, line, walker.lineNumber());
        if (Reader::isDataLine(line))
            return reader.dataLinesReadAlone();
        header.bytes += line.size();
        if (header.bytes > largestSharedHeader)
            return false;
        header.lines.emplace_back(line);
    }
    return false;
}

// Where the pieces start, from `first` on, each at a line start; the end
// of the text last.
std::vector<std::uint64_t> pieceStarts(const TextLines& lines, std::uint64_t first, std::uint64_t pieceSize)
{
    std::vector<std::uint64_t> starts{first};
    const std::uint64_t end = lines.endOffset();
    while (starts.back() < end) {
        const std::uint64_t next = lines.lineStartAfterLineEnds(starts.back() + std::max<std::uint64_t>(pieceSize, 1));
        starts.push_back(next);
    }
    return starts;
}

// Reads the text from `start` on through the calling thread's `reader`, with
// helpers reading pieces too; with a `room`, the pieces' points are written
// straight into it.
template <class Reader, class Consumer>
void readPieces(Reader& reader, const Consumer& consumer, const TextLines& lines, const NumberFormat& format,
                const Header& header, const LinePosition& start, const ReadingPlan& plan, SweepRoom* room)
{
    const std::uint64_t pieceSize = pieceSizeFor(plan, lines.endOffset() - start.offset);
    const PieceReading reading(lines, format, header, plan, pieceSize);
    const std::vector<std::uint64_t> starts = pieceStarts(lines, start.offset, pieceSize);
    const std::size_t count = starts.size() - 1;
    using Queue = pieces::PieceQueue<PieceResult>;
    Queue queue(count, 2 * std::size_t(plan.threads), room ? room->placement() : nullptr);
    ChunkRoom chunks;
    Points points;
    Sleeper sleeper;
    // The first piece goes on from the header's walk, which may have left
    // half of a CR LF pair for it.
    const auto from = [&](std::size_t piece) {
        return piece == 0 ? LinePosition{start.offset, start.pendingPartner, 0} : LinePosition{starts[piece], 0, 0};
    };
    const auto readPiece = [&](std::size_t piece) {
        queue.finish(piece, reading.read(from(piece), starts[piece + 1], points, chunks), points, sleeper);
    };
    // Declared after everything the helpers use, so that they are joined first.
    pieces::Helpers<Queue> helpers(queue);
    helpers.start(plan.threads - 1, [&queue, &reading, &starts, &from] {
        ChunkRoom helperChunks;
        Points helperPoints;
        Sleeper helperSleeper;
        std::size_t piece = 0;
        while (queue.claim(piece, helperSleeper))
            queue.finish(piece, reading.read(from(piece), starts[piece + 1], helperPoints, helperChunks), helperPoints,
                         helperSleeper);
    });
    // Before the points are appended again.
    const auto settle = [room] {
        if (room)
            room->settle();
    };

    std::size_t linesBefore = start.lineNumber;
    for (std::size_t index = 0; index < count; ++index) {
        PieceResult result = queue.take(index, sleeper, readPiece);
        if (result.end == PieceResult::End::Failure && isLackOfMemory(result.failure)) {
            // Memory ran short with helpers: the rest is read here alone, with
            // what the helpers held given back, the same points as on one
            // thread.
            helpers.stop();
            if (room) {
                if (result.placed)
                    room->setPlacedCount(result.placedEnd - result.count);
                room->settle();
            }
            queue.dropReadAhead();
            points = Points();
            const LinePosition at = index == 0 ? start : LinePosition{starts[index], 0, linesBefore};
            LineWalker rest(lines, at, lines.endOffset(), walkChunk(pieceSize), &chunks);
            rest.reportTo(plan.control);
            detail::readRest(reader, rest);
            return;
        }
        if (room && result.placed)
            room->setPlacedCount(result.placedEnd);
        if (!result.placed) {
            settle();
            for (const ReflectionPoint& point : result.points)
                consumer(point);
            queue.recycle(std::move(result.points));
        }
        if (room && plan.pointsRead)
            plan.pointsRead(room->pointsRead());
        switch (result.end) {
        case PieceResult::End::Whole:
            linesBefore += result.lines;
            break;
        case PieceResult::End::LineError:
            throw Error(result.text, linesBefore + result.lines);
        case PieceResult::End::ControlLine: {
            // From a control line on, the rest is read here: the line may
            // change how every line after it reads.
            settle();
            LinePosition after = result.after;
            after.lineNumber += linesBefore;
            detail::readLine(reader, result.text, after.lineNumber);
            LineWalker rest(lines, after, lines.endOffset(), walkChunk(pieceSize), &chunks);
            rest.reportTo(plan.control);
            detail::readRest(reader, rest);
            return;
        }
        case PieceResult::End::Failure:
            std::rethrow_exception(result.failure);
        }
    }
    lines.failIfChanged();
}

template <class Consumer>
void readOnThreads(const TextLines& lines, const NumberFormat& format, int port, const Consumer& consumer,
                   SweepFacts& facts, const ReadingPlan& plan, SweepPoints* sweep)
{
    auto reader = detail::startReader(lines, format, port, consumer, facts);
    const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
    LineWalker walker(lines, shared ? walkChunk(plan.pieceSize) : LineWalker::defaultChunkSize);
    walker.reportTo(plan.control);
    try {
        Header header;
        if (shared && readHeader(reader, walker, header)) {
            std::optional<SweepRoom> room;
            if (sweep)
                room.emplace(*sweep);
            readPieces(reader, consumer, lines, format, header, walker.position(), plan, room ? &*room : nullptr);
        } else {
            detail::readRest(reader, walker);
        }
        reader.finish();
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readReflectionsOnThreads(const TextLines& lines, const NumberFormat& format, int port,
                              const ReflectionConsumer& consumer, SweepFacts& facts, const ReadingPlan& plan)
{
    readOnThreads(lines, format, port, consumer, facts, plan, nullptr);
}

void readSweepOnThreads(const TextLines& lines, const NumberFormat& format, int port, Sweep& sweep,
                        const ReadingPlan& plan)
{
    sweep.points.clear();
    try {
        sweep.points.reserve(estimatePointCount(lines));
    } catch (const std::bad_alloc&) {
        // Only a hint: the points are stored as they come.
    }
    readOnThreads(
        lines, format, port, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts,
        plan, &sweep.points);
}

} // namespace touchstone
