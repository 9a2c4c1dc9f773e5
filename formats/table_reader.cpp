#include "table_reader.h"

#include "table_row.h"

#include "touchstone/read_control.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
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

std::size_t walkChunk(const ReadingPlan& plan)
{
    return std::size_t(std::clamp<std::uint64_t>(plan.pieceSize, 1, LineWalker::defaultChunkSize));
}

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
    std::exception_ptr failure;
    bool done = false;
};

Piece readPiece(const TextLines& lines, const TableRow& row, const LinePosition& begin, std::uint64_t end,
                const ReadingPlan& plan, touchstone::ChunkRoom& room, Points storage)
{
    Piece piece;
    piece.points = std::move(storage);
    try {
        LineWalker walker(lines, begin, end, walkChunk(plan), &room);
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
    } catch (...) {
        piece.failure = std::current_exception();
    }
    return piece;
}

// The pieces after the header, read by helpers at most `lookAhead` pieces
// ahead of the one the caller hands on, which bounds the points held.
class Pieces {
public:
    // The first piece goes on from `first`, just after the first row; the
    // others start after a run of line ends, where nothing pairs across.
    Pieces(const LinePosition& first, std::vector<std::uint64_t> starts, std::size_t lookAhead)
        : m_firstPartner(first.pendingPartner)
        , m_starts(std::move(starts))
        , m_pieces(m_starts.size() - 1)
        , m_lookAhead(lookAhead)
    {
    }

    std::size_t count() const { return m_pieces.size(); }

    // The next piece nobody reads, for a helper; false when none is left.
    bool claim(std::size_t& index)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopped || m_next >= count() || m_next < m_handedOn + m_lookAhead; });
        if (m_stopped || m_next >= count())
            return false;
        index = m_next++;
        return true;
    }

    void read(std::size_t index, const TextLines& lines, const TableRow& row, const ReadingPlan& plan,
              touchstone::ChunkRoom& room)
    {
        const LinePosition begin{m_starts[index], index == 0 ? m_firstPartner : char(0), 0};
        Piece piece = readPiece(lines, row, begin, m_starts[index + 1], plan, room, spare());
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pieces[index] = std::move(piece);
        m_pieces[index].done = true;
        m_changed.notify_all();
    }

    // Piece `index` once read; the caller reads it, or others nobody has
    // taken, itself rather than wait idle.
    Piece take(std::size_t index, const TextLines& lines, const TableRow& row, const ReadingPlan& plan,
               touchstone::ChunkRoom& room)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_handedOn = index;
        m_changed.notify_all();
        while (!m_pieces[index].done) {
            if (m_next >= count() || m_next >= m_handedOn + m_lookAhead) {
                m_changed.wait(lock);
                continue;
            }
            const std::size_t piece = m_next++;
            lock.unlock();
            read(piece, lines, row, plan, room);
            lock.lock();
        }
        return std::move(m_pieces[index]);
    }

    void recycle(Points points)
    {
        points.clear();
        const std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_spare.push_back(std::move(points));
        } catch (const std::bad_alloc&) {
            // Only a saving.
        }
    }

    void stop()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    Points spare()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spare.empty())
            return Points();
        Points points = std::move(m_spare.back());
        m_spare.pop_back();
        return points;
    }

    const char m_firstPartner;
    const std::vector<std::uint64_t> m_starts;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Piece> m_pieces;
    std::vector<Points> m_spare;
    const std::size_t m_lookAhead;
    std::size_t m_next = 0;
    std::size_t m_handedOn = 0;
    bool m_stopped = false;
};

// Helpers that stop and are joined however the reading ends.
class Helpers {
public:
    explicit Helpers(Pieces& pieces) : m_pieces(pieces) {}
    ~Helpers()
    {
        m_pieces.stop();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    template <class Work>
    void start(unsigned count, const Work& work)
    {
        try {
            for (unsigned i = 0; i < count; ++i)
                m_threads.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer helpers: the caller reads what nobody takes.
        }
    }

private:
    Pieces& m_pieces;
    std::vector<std::thread> m_threads;
};

std::vector<std::uint64_t> pieceStarts(const TextLines& lines, std::uint64_t first, std::uint64_t pieceSize)
{
    std::vector<std::uint64_t> starts{first};
    const std::uint64_t end = lines.endOffset();
    while (starts.back() < end)
        starts.push_back(lines.lineStartAfterLineEnds(starts.back() + std::max<std::uint64_t>(pieceSize, 1)));
    if (starts.size() == 1)
        starts.push_back(end);
    return starts;
}

template <class Consumer>
void readPieces(const TextLines& lines, const TableRow& row, const LinePosition& from, const Consumer& consumer,
                const ReadingPlan& plan)
{
    Pieces pieces(from, pieceStarts(lines, from.offset, plan.pieceSize), 2 * std::size_t(plan.threads));
    Helpers helpers(pieces);
    helpers.start(plan.threads - 1, [&] {
        touchstone::ChunkRoom room;
        std::size_t index = 0;
        while (pieces.claim(index))
            pieces.read(index, lines, row, plan, room);
    });
    touchstone::ChunkRoom room;
    std::size_t linesBefore = from.lineNumber;
    for (std::size_t index = 0; index < pieces.count(); ++index) {
        Piece piece = pieces.take(index, lines, row, plan, room);
        for (const ReflectionPoint& point : piece.points)
            consumer(point);
        pieces.recycle(std::move(piece.points));
        if (piece.failure)
            std::rethrow_exception(piece.failure);
        if (piece.badLine)
            throw Error(piece.message, linesBefore + piece.lines);
        linesBefore += piece.lines;
    }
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
        row.emplace(layout, layout.separator != 0 ? layout.separator : separatorOfLine(trimmed), format);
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
