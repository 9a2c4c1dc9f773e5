#pragma once

#include "reflection_point.h"
#include "sweep.h"
#include "text_lines.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// The hand-over of a file's pieces from the threads that read them to the
// calling thread, shared by every reader that reads a file in pieces.
namespace touchstone::pieces {

// Pieces grow with the threads that share a large file, as each piece handed
// on costs them more wake-ups and waits, but no larger than this: a piece's
// text and points then stay in the reading thread's cache.
constexpr std::uint64_t largestPiece = std::uint64_t(1) << 20;
constexpr std::uint64_t piecePerThread = std::uint64_t(128) << 10;
// Pieces a thread reads of a large file: enough that the threads end together.
constexpr std::uint64_t piecesPerThread = 64;

// The size of the pieces of `bytes` read by `threadCount` threads, at least
// `smallest`.
inline std::uint64_t pieceSize(unsigned threadCount, std::uint64_t smallest, std::uint64_t bytes)
{
    const std::uint64_t threads = std::max(threadCount, 1u);
    const std::uint64_t even = bytes / (threads * piecesPerThread);
    return std::max(smallest, std::min({even, piecePerThread * threads, largestPiece}));
}

// Reads of the file no larger than a piece, so that small pieces (in tests)
// also cut lines and line ends at read edges.
inline std::size_t walkChunk(std::uint64_t pieceSize)
{
    return std::size_t(std::clamp<std::uint64_t>(pieceSize, 1, LineWalker::defaultChunkSize));
}

inline bool isLackOfMemory(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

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
// which takes them in file order. A `Result` holds a piece's `points` (some
// vector of ReflectionPoint) and their `count`, is told whether it was
// `placed` and where its points end (`placedEnd`), and says with
// `goesOn()` whether the pieces after it are still the pieces' to give. Each piece read is counted once the
// pieces before it are; with a placement its points then go straight into
// the sweep from the thread that read them, as long as they fit and no
// piece before ended the reading; other pieces keep their points, and
// readers stay at most `lookAhead` pieces ahead of the one taken, which
// bounds the points waiting in memory.
template <class Result>
class PieceQueue {
public:
    using Points = decltype(Result::points);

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
    void finish(std::size_t index, Result result, Points& points, Sleeper& sleeper)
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
        Result& finished = m_results[index];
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
    Result take(std::size_t index, Sleeper& sleeper, const Read& read)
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
        m_results = std::vector<Result>(m_results.size());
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
            const Result& result = m_results[index];
            if (index < m_placeUntil) {
                if (m_placedCount + result.count > m_placement->size) {
                    endPlacement(index);
                } else {
                    m_offsets[index] = m_placedCount;
                    m_placedCount += result.count;
                    // What follows a control line, an error or a failure is not the
                    // pieces' to give.
                    if (!result.goesOn())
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
    std::vector<Result> m_results;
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

// Helpers that stop and are joined however the reading ends.
template <class Queue>
class Helpers {
public:
    explicit Helpers(Queue& queue) : m_queue(queue) {}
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
    Queue& m_queue;
    std::vector<std::thread> m_threads;
};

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

} // namespace touchstone::pieces
