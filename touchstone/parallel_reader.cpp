#include "parallel_reader.h"

#include "point_estimate.h"
#include "read_control.h"
#include "sweep_line_reader.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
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

// Reads of the file no larger than a piece, so that small pieces (in tests)
// also cut lines and line ends at read edges.
std::size_t walkChunk(const ReadingPlan& plan)
{
    return std::size_t(std::clamp<std::uint64_t>(plan.pieceSize, 1, LineWalker::defaultChunkSize));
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

// What a helper found in its piece, for the calling thread to hand on.
struct PieceResult {
    enum class End { Whole, ControlLine, LineError, Failure };
    End end = End::Whole;
    Points points;
    // Lines walked (Whole), or the number of the control or error line,
    // counted from the piece's start.
    std::size_t lines = 0;
    std::string text; // the control line, or the error's message
    LinePosition after; // just after the control line
    std::exception_ptr failure;
};

// The pieces between the calling thread and its helpers. Helpers take the
// next piece nobody has, at most `lookAhead` pieces ahead of the one the
// caller hands on, which bounds the points waiting in memory.
class PieceQueue {
public:
    PieceQueue(std::size_t count, std::size_t lookAhead)
        : m_results(count), m_done(count, false), m_lookAhead(lookAhead)
    {
    }

    bool claimForHelper(std::size_t& index)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] {
            return m_abandoned || m_next >= m_results.size() || m_next < m_handedOn + m_lookAhead;
        });
        if (m_abandoned || m_next >= m_results.size())
            return false;
        index = m_next++;
        return true;
    }

    // The caller comes to piece `index`; true when it is to read it itself.
    bool claimForCaller(std::size_t index)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_handedOn = index;
        m_changed.notify_all();
        if (m_next != index)
            return false;
        ++m_next;
        return true;
    }

    void finish(std::size_t index, PieceResult result)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_results[index] = std::move(result);
        m_done[index] = true;
        m_changed.notify_all();
    }

    // Points storage handed on already, for the next piece: a piece's
    // points then land in pages written before, not in fresh ones.
    Points spare()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spare.empty())
            return Points();
        Points points = std::move(m_spare.back());
        m_spare.pop_back();
        return points;
    }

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

    // Waits for piece `index`, meanwhile reading pieces nobody has with
    // `read`, so that the caller is not idle while a helper reads for it.
    template <class Read>
    PieceResult waitFor(std::size_t index, const Read& read)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done[index]) {
            if (m_abandoned || m_next >= m_results.size() || m_next >= m_handedOn + m_lookAhead) {
                m_changed.wait(lock);
                continue;
            }
            const std::size_t piece = m_next++;
            lock.unlock();
            PieceResult result = read(piece);
            lock.lock();
            m_results[piece] = std::move(result);
            m_done[piece] = true;
            m_changed.notify_all();
        }
        return std::move(m_results[index]);
    }

    void abandon()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_all();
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
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<PieceResult> m_results;
    std::vector<char> m_done;
    std::vector<Points> m_spare;
    const std::size_t m_lookAhead;
    std::size_t m_next = 0;
    std::size_t m_handedOn = 0;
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
    PieceReading(const TextLines& lines, const NumberFormat& format, const Header& header, const ReadingPlan& plan)
        : m_lines(lines)
        , m_format(format)
        , m_header(header)
        , m_plan(plan)
        , m_pointsPerByte(double(estimatePointCount(lines)) / double(std::max<std::uint64_t>(lines.byteCount(), 1)))
    {
    }

    PieceResult read(std::uint64_t begin, std::uint64_t end, Points storage, ChunkRoom& room) const
    {
        PieceResult result;
        result.points = std::move(storage);
        try {
            result.points.reserve(std::size_t(double(end - begin) * m_pointsPerByte));
            SweepFacts facts;
            const PointsInto into{&result.points};
            auto reader = detail::startReader(m_lines, m_format, 1, into, facts);
            for (const std::string& line : m_header.lines)
                reader.read(line, 0);
            LineWalker walker(m_lines, {begin, 0, 0}, end, walkChunk(m_plan), &room);
            walker.reportTo(m_plan.control);
            std::string_view line;
            while (walker.nextNonEmpty(line)) {
                result.lines = walker.lineNumber();
                if (decltype(reader)::isControlLine(line)) {
                    result.end = PieceResult::End::ControlLine;
                    result.text = std::string(line);
                    result.after = walker.position();
                    return result;
                }
                try {
                    reader.read(line, walker.lineNumber());
                } catch (const Error& error) {
                    result.end = PieceResult::End::LineError;
                    result.text = error.what();
                    return result;
                }
            }
            result.lines = walker.lineNumber();
        } catch (...) {
            result.end = PieceResult::End::Failure;
            result.failure = std::current_exception();
        }
        return result;
    }

private:
    const TextLines& m_lines;
    const NumberFormat& m_format;
    const Header& m_header;
    const ReadingPlan& m_plan;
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

// Reads the text from `walker`'s place on through the calling thread's
// `reader`, with helpers reading pieces ahead.
template <class Reader, class Consumer>
void readPieces(Reader& reader, const Consumer& consumer, const TextLines& lines, const NumberFormat& format,
                const Header& header, const LinePosition& start, const ReadingPlan& plan)
{
    const PieceReading reading(lines, format, header, plan);
    const std::vector<std::uint64_t> starts = pieceStarts(lines, start.offset, plan.pieceSize);
    const std::size_t count = starts.size() - 1;
    PieceQueue queue(count, 2 * std::size_t(plan.threads));
    Helpers helpers(queue);
    ChunkRoom room;

    // From a control line on, the rest is read here: the line may change how
    // every line after it reads.
    const auto readOnFrom = [&](std::string_view controlLine, const LinePosition& after) {
        detail::readLine(reader, controlLine, after.lineNumber);
        LineWalker rest(lines, after, lines.endOffset(), walkChunk(plan), &room);
        rest.reportTo(plan.control);
        detail::readRest(reader, rest);
    };

    std::size_t linesBefore = 0;
    // Once memory runs short with helpers, the caller reads the rest alone,
    // with what the helpers held given back: the same points as on one thread.
    bool alone = false;
    for (std::size_t index = 0; index < count; ++index) {
        const bool mine = alone || queue.claimForCaller(index);
        if (index == 0 && !alone) {
            helpers.start(plan.threads - 1, [&queue, &reading, &starts] {
                ChunkRoom helperRoom;
                std::size_t piece = 0;
                while (queue.claimForHelper(piece))
                    queue.finish(piece, reading.read(starts[piece], starts[piece + 1], queue.spare(), helperRoom));
            });
        }
        if (mine) {
            const LinePosition from = index == 0 ? start : LinePosition{starts[index], 0, linesBefore};
            LineWalker walker(lines, from, starts[index + 1], walkChunk(plan), &room);
            walker.reportTo(plan.control);
            std::string_view line;
            while (walker.nextNonEmpty(line)) {
                if (Reader::isControlLine(line)) {
                    readOnFrom(std::string(line), walker.position());
                    return;
                }
                detail::readLine(reader, line, walker.lineNumber());
            }
            linesBefore = walker.lineNumber();
            continue;
        }
        PieceResult result = queue.waitFor(index, [&](std::size_t piece) {
            return reading.read(starts[piece], starts[piece + 1], queue.spare(), room);
        });
        if (result.end == PieceResult::End::Failure && isLackOfMemory(result.failure)) {
            result = PieceResult();
            helpers.stop();
            queue.dropReadAhead();
            alone = true;
            --index;
            continue;
        }
        for (const ReflectionPoint& point : result.points)
            consumer(point);
        queue.recycle(std::move(result.points));
        switch (result.end) {
        case PieceResult::End::Whole:
            linesBefore += result.lines;
            break;
        case PieceResult::End::LineError:
            throw Error(result.text, linesBefore + result.lines);
        case PieceResult::End::ControlLine: {
            LinePosition after = result.after;
            after.lineNumber += linesBefore;
            readOnFrom(result.text, after);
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
                   SweepFacts& facts, const ReadingPlan& plan)
{
    auto reader = detail::startReader(lines, format, port, consumer, facts);
    const bool shared = plan.threads > 1 && lines.byteCount() >= plan.smallestShared;
    LineWalker walker(lines, shared ? walkChunk(plan) : LineWalker::defaultChunkSize);
    walker.reportTo(plan.control);
    try {
        Header header;
        if (shared && readHeader(reader, walker, header))
            readPieces(reader, consumer, lines, format, header, walker.position(), plan);
        else
            detail::readRest(reader, walker);
        reader.finish();
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readReflectionsOnThreads(const TextLines& lines, const NumberFormat& format, int port,
                              const ReflectionConsumer& consumer, SweepFacts& facts, const ReadingPlan& plan)
{
    readOnThreads(lines, format, port, consumer, facts, plan);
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
        plan);
}

} // namespace touchstone
