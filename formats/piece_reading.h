#pragma once

#include "touchstone/piece_queue.h"
#include "touchstone/text_lines.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace formats::pieces {

// Where pieces of about `pieceSize` bytes start, from `first` on, each just
// after a run of line ends (so that nothing pairs across), and the end of
// the text last: always at least one piece.
std::vector<std::uint64_t> pieceStarts(const touchstone::TextLines& lines, std::uint64_t first,
                                       std::uint64_t pieceSize);

using touchstone::pieces::isLackOfMemory;
using touchstone::pieces::walkChunk;

// A piece's result, or what was thrown while reading it.
template <class Result>
struct Outcome {
    std::optional<Result> result;
    std::exception_ptr failure;
};

template <class Result, class Read>
Outcome<Result> attempt(const Read& read, std::size_t index, touchstone::ChunkRoom& room)
{
    Outcome<Result> outcome;
    try {
        outcome.result.emplace(read(index, room));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

// The pieces between the calling thread and its helpers. Helpers take the
// next piece nobody has, at most `lookAhead` pieces ahead of the one the
// caller hands on, which bounds what waits in memory.
template <class Result>
class PieceQueue {
public:
    PieceQueue(std::size_t count, std::size_t lookAhead) : m_outcomes(count), m_done(count, 0), m_lookAhead(lookAhead)
    {
    }

    std::size_t count() const { return m_outcomes.size(); }

    bool claim(std::size_t& index)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopped || m_next >= count() || m_next < m_handedOn + m_lookAhead; });
        if (m_stopped || m_next >= count())
            return false;
        index = m_next++;
        return true;
    }

    void finish(std::size_t index, Outcome<Result> outcome)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_outcomes[index] = std::move(outcome);
        m_done[index] = 1;
        m_changed.notify_all();
    }

    // Piece `index` once read; meanwhile the caller reads pieces nobody has
    // taken with `read` rather than wait idle.
    template <class Read>
    Outcome<Result> take(std::size_t index, const Read& read)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_handedOn = index;
        m_changed.notify_all();
        while (!m_done[index]) {
            if (m_next >= count() || m_next >= m_handedOn + m_lookAhead) {
                m_changed.wait(lock);
                continue;
            }
            const std::size_t piece = m_next++;
            lock.unlock();
            Outcome<Result> outcome = read(piece);
            lock.lock();
            m_outcomes[piece] = std::move(outcome);
            m_done[piece] = 1;
            m_changed.notify_all();
        }
        return std::move(m_outcomes[index]);
    }

    void stop()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

    // Once the helpers are gone: what they read ahead gives its memory back.
    void dropReadAhead()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_outcomes = std::vector<Outcome<Result>>(m_outcomes.size());
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Outcome<Result>> m_outcomes;
    std::vector<char> m_done;
    const std::size_t m_lookAhead;
    std::size_t m_next = 0;
    std::size_t m_handedOn = 0;
    bool m_stopped = false;
};

// Storage of pieces handed on already, for the next ones: their values then
// land in pages written before rather than in fresh ones. `Values` is a
// vector of some kind.
template <class Values>
class SpareStorage {
public:
    Values take()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spare.empty())
            return {};
        Values values = std::move(m_spare.back());
        m_spare.pop_back();
        return values;
    }

    void give(Values values)
    {
        values.clear();
        const std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_spare.push_back(std::move(values));
        } catch (const std::bad_alloc&) {
            // Only a saving.
        }
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_spare.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<Values> m_spare;
};

// Helper threads that stop and are joined however the reading ends.
template <class Result>
class Helpers {
public:
    explicit Helpers(PieceQueue<Result>& queue) : m_queue(queue) {}
    ~Helpers() { stop(); }

    template <class Read>
    void start(unsigned count, const Read& read)
    {
        try {
            for (unsigned i = 0; i < count; ++i) {
                m_threads.emplace_back([this, &read] {
                    touchstone::ChunkRoom room;
                    std::size_t index = 0;
                    while (m_queue.claim(index))
                        m_queue.finish(index, attempt<Result>(read, index, room));
                });
            }
        } catch (const std::system_error&) {
            // Fewer helpers: the caller reads what nobody takes.
        }
    }

    void stop()
    {
        m_queue.stop();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    PieceQueue<Result>& m_queue;
    std::vector<std::thread> m_threads;
};

// Reads pieces 0 ... count - 1 with `read(index, room)` on `threads` threads
// (the calling one among them) and hands each result to `handOn` on the
// calling thread, in order, until it returns false. What a read throws is
// thrown here once its piece's turn comes. When memory runs short with
// helpers, they are stopped, what they read ahead is let go (`release` lets
// go of the reader's own spares), and the rest is read on the calling thread
// alone, with the same results.
template <class Result, class Read, class HandOn, class Release>
void readInPieces(std::size_t count, unsigned threads, const Read& read, const HandOn& handOn,
                  const Release& release)
{
    PieceQueue<Result> queue(count, 2 * std::size_t(threads));
    Helpers<Result> helpers(queue);
    helpers.start(threads - 1, read);
    touchstone::ChunkRoom room;
    bool alone = false;
    for (std::size_t index = 0; index < count; ++index) {
        Outcome<Result> outcome = alone ? attempt<Result>(read, index, room) : queue.take(index, [&](std::size_t piece) {
            return attempt<Result>(read, piece, room);
        });
        if (outcome.failure) {
            if (!alone && isLackOfMemory(outcome.failure)) {
                outcome = {};
                helpers.stop();
                queue.dropReadAhead();
                release();
                alone = true;
                --index;
                continue;
            }
            std::rethrow_exception(outcome.failure);
        }
        if (!handOn(*outcome.result))
            return;
    }
}

} // namespace formats::pieces
