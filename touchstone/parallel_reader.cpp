#include "parallel_reader.h"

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

// Headers longer than this are rare enough to be read on one thread rather
// than kept for every helper to read again.
constexpr std::size_t largestSharedHeader = 64 * 1024;

// Pieces grow with the threads that share a large file, as each piece handed
// on costs them more wake-ups and waits, but no larger than this: a piece's
// text and points then stay in the reading thread's cache.
constexpr std::uint64_t largestPiece = std::uint64_t(1) << 20;
constexpr std::uint64_t piecePerThread = std::uint64_t(128) << 10;
// Pieces a thread reads of a large file: enough that the threads end together.
constexpr std::uint64_t piecesPerThread = 64;

std::uint64_t pieceSizeFor(const ReadingPlan& plan, std::uint64_t bytes)
{
    const std::uint64_t threads = std::max(plan.threads, 1u);
    const std::uint64_t even = bytes / (threads * piecesPerThread);
    return std::max(plan.pieceSize, std::min({even, piecePerThread * threads, largestPiece}));
}

// Reads of the file no larger than a piece, so that small pieces (in tests)
// also cut lines and line ends at read edges.
std::size_t walkChunk(std::uint64_t pieceSize)
{
    return std::size_t(std::clamp<std::uint64_t>(pieceSize, 1, LineWalker::defaultChunkSize));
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
};

// A thread's own wake-up: whoever makes the progress a thread waits for
// wakes that thread alone.
struct Sleeper {
    std::condition_variable wake;
    // Among the threads waiting for room to read ahead: a list that needs no
    // memory of its own, so that waiting cannot fail.
    Sleeper* nextForRoom = nullptr;
    bool waitsForRoom = false;
};

// The room in the sweep that pieces are written into: `size` points from
// `first` on.
struct Placement {
    ReflectionPoint* first = nullptr;
    std::size_t size = 0;
};

// The pieces between the threads that read them and the calling thread,
// which takes them in file order. Each piece read is counted once the
// pieces before it are; with a placement its points then go straight into
// the sweep from the thread that read them, as long as they fit and no
// piece before ended the reading; other pieces keep their points, and
// readers stay at most `lookAhead` pieces ahead of the one taken, which
// bounds the points waiting in memory.
class PieceQueue {
public:
    PieceQueue(std::size_t count, std::size_t lookAhead, const Placement* placement)
        : m_results(count)
        , m_read(count, false)
        , m_done(count, false)
        , m_offsets(count, 0)
        , m_decisionSleepers(count, nullptr)
        , m_lookAhead(lookAhead)
        , m_placement(placement)
        , m_placeUntil(placement ? count : 0)
    {
    }

    // The next piece nobody has, waiting for room; false once none is left.
    bool claim(std::size_t& index, Sleeper& sleeper)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_abandoned && m_next < m_results.size() && !claimable()) {
            if (!sleeper.waitsForRoom) {
                sleeper.nextForRoom = m_roomSleepers;
                sleeper.waitsForRoom = true;
                m_roomSleepers = &sleeper;
            }
            sleeper.wake.wait(lock);
        }
        // Still listed after a wake-up that was not meant for it.
        Sleeper** link = &m_roomSleepers;
        while (sleeper.waitsForRoom) {
            if (*link == &sleeper) {
                *link = sleeper.nextForRoom;
                sleeper.waitsForRoom = false;
            } else {
                link = &(*link)->nextForRoom;
            }
        }
        if (m_abandoned || m_next >= m_results.size())
            return false;
        index = m_next++;
        return true;
    }

    // Piece `index` read into `points`: written into place, or kept with
    // its result, in which case `points` becomes other storage.
    void finish(std::size_t index, PieceResult result, Points& points, Sleeper& sleeper)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_results[index] = std::move(result);
        m_read[index] = true;
        countReadPieces();
        while (!m_abandoned && index >= m_counted && index < m_placeUntil) {
            m_decisionSleepers[index] = &sleeper;
            sleeper.wake.wait(lock);
        }
        m_decisionSleepers[index] = nullptr;
        if (m_abandoned)
            return;
        PieceResult& finished = m_results[index];
        if (index < m_placeUntil) {
            lock.unlock();
            if (finished.count > 0)
                std::memcpy(m_placement->first + m_offsets[index], points.data(),
                            finished.count * sizeof(ReflectionPoint));
            lock.lock();
            finished.placed = true;
            finished.placedEnd = m_offsets[index] + finished.count;
        } else {
            finished.points = std::move(points);
            points = spareLocked();
        }
        m_done[index] = true;
        if (m_callerSleeper && index == m_taking)
            m_callerSleeper->wake.notify_one();
    }

    // Waits for piece `index`, meanwhile reading pieces nobody has with
    // `read` (which finishes them), so that the caller is not idle while
    // others read for it.
    template <class Read>
    PieceResult take(std::size_t index, Sleeper& sleeper, const Read& read)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taking = index;
        // Room for one more piece ahead.
        if (Sleeper* waiting = m_roomSleepers) {
            m_roomSleepers = waiting->nextForRoom;
            waiting->waitsForRoom = false;
            waiting->wake.notify_one();
        }
        while (!m_done[index]) {
            if (!m_abandoned && m_next < m_results.size() && claimable()) {
                const std::size_t piece = m_next++;
                lock.unlock();
                read(piece);
                lock.lock();
                continue;
            }
            m_callerSleeper = &sleeper;
            sleeper.wake.wait(lock);
            m_callerSleeper = nullptr;
        }
        return std::move(m_results[index]);
    }

    // Storage handed on already, for the next piece: a piece's points then
    // land in pages written before, not in fresh ones.
    void recycle(Points points)
    {
        points.clear();
        const std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_spare.push_back(std::move(points));
        } catch (const std::bad_alloc&) {
            // Only a saving: the next piece asks for fresh storage.
        }
    }

    void abandon()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        for (; m_roomSleepers; m_roomSleepers = m_roomSleepers->nextForRoom) {
            m_roomSleepers->waitsForRoom = false;
            m_roomSleepers->wake.notify_one();
        }
        for (Sleeper* sleeper : m_decisionSleepers) {
            if (sleeper)
                sleeper->wake.notify_one();
        }
    }

    // Once the helpers are gone: the pieces they read ahead give their
    // memory back.
    void dropReadAhead()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_results = std::vector<PieceResult>(m_results.size());
        m_spare.clear();
    }

private:
    // Pieces with points waiting stay within the look-ahead; pieces to be
    // written into place hold none once written.
    bool claimable() const { return m_next < m_placeUntil || m_next < m_taking + m_lookAhead; }

    Points spareLocked()
    {
        if (m_spare.empty())
            return Points();
        Points points = std::move(m_spare.back());
        m_spare.pop_back();
        return points;
    }

    // Counts the pieces read that follow the counted ones, and decides
    // where each goes.
    void countReadPieces()
    {
        while (m_counted < m_results.size() && m_read[m_counted]) {
            const std::size_t index = m_counted;
            const PieceResult& result = m_results[index];
            if (index < m_placeUntil) {
                if (m_placedCount + result.count > m_placement->size) {
                    endPlacement(index);
                } else {
                    m_offsets[index] = m_placedCount;
                    m_placedCount += result.count;
                    // What follows a control line, an error or a failure is not the
                    // pieces' to give.
                    if (result.end != PieceResult::End::Whole)
                        endPlacement(index + 1);
                }
            }
            ++m_counted;
            if (Sleeper* waiting = m_decisionSleepers[index])
                waiting->wake.notify_one();
        }
    }

    // Pieces from `index` on keep their points; those waiting to hear are told.
    void endPlacement(std::size_t index)
    {
        m_placeUntil = index;
        for (std::size_t piece = index; piece < m_decisionSleepers.size(); ++piece) {
            if (Sleeper* waiting = m_decisionSleepers[piece])
                waiting->wake.notify_one();
        }
    }

    std::mutex m_mutex;
    std::vector<PieceResult> m_results;
    std::vector<char> m_read;
    std::vector<char> m_done;
    std::vector<std::size_t> m_offsets;
    std::vector<Sleeper*> m_decisionSleepers; // by piece
    Sleeper* m_roomSleepers = nullptr;
    Sleeper* m_callerSleeper = nullptr;
    std::vector<Points> m_spare;
    const std::size_t m_lookAhead;
    const Placement* m_placement;
    std::size_t m_placeUntil;
    std::size_t m_placedCount = 0;
    std::size_t m_next = 0;
    std::size_t m_counted = 0;
    std::size_t m_taking = 0;
    bool m_abandoned = false;
};

bool isLackOfMemory(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Helpers that stop and are joined however the reading ends.
class Helpers {
public:
    explicit Helpers(PieceQueue& queue) : m_queue(queue) {}
    ~Helpers() { stop(); }

    void stop()
    {
        m_queue.abandon();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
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
    PieceQueue& m_queue;
    std::vector<std::thread> m_threads;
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

// The sweep's room for the points to come, used as a Placement while the
// pieces are read: sized to its capacity without writing, and cut back to
// the points written into place however the reading ends.
class SweepRoom {
public:
    explicit SweepRoom(SweepPoints& points)
        : m_points(points)
        , m_first(points.size())
    {
        m_points.resize(std::max(m_points.capacity(), m_first));
        m_placement = {m_points.data() + m_first, m_points.size() - m_first};
    }
    SweepRoom(const SweepRoom&) = delete;
    SweepRoom& operator=(const SweepRoom&) = delete;
    ~SweepRoom() { settle(); }

    const Placement* placement() const { return &m_placement; }
    // The points of the pieces taken so far that were written into place.
    void setPlacedCount(std::size_t count) { m_placedCount = count; }
    // How many of the sweep's points are final: those before the room and
    // written into it, and once settled whatever was added after them.
    std::size_t pointsRead() const { return m_settled ? m_points.size() : m_first + m_placedCount; }
    // Leaves the points written into place, and room to append after them.
    void settle()
    {
        if (!m_settled)
            m_points.resize(m_first + m_placedCount);
        m_settled = true;
    }

private:
    SweepPoints& m_points;
    const std::size_t m_first;
    Placement m_placement;
    std::size_t m_placedCount = 0;
    bool m_settled = false;
};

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
    PieceQueue queue(count, 2 * std::size_t(plan.threads), room ? room->placement() : nullptr);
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
    Helpers helpers(queue);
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
