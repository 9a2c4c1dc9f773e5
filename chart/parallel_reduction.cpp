#include "parallel_reduction.h"

#include "machine/usable_cpus.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace chart {

namespace {

// Beyond a few helpers the memory bus, not the cores, sets the pace, and each
// start costs time of its own.
constexpr int kMostHelpers = 7;
// Parts reduced ahead of the one being drawn, per thread: enough that no
// thread waits for a slot, few enough that the buffers stay small.
constexpr std::size_t kSlotsPerThread = 4;

struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t count = 0;
    std::size_t slotCount = 0;
    std::size_t next = 0;
    std::size_t taken = 0;
    bool stopping = false;
    std::exception_ptr error;

    bool canClaim() const { return !stopping && !error && next < count && next < taken + slotCount; }
    bool helperDone() const { return stopping || error || next >= count; }
};

// Started helpers, told to stop and joined on every way out of a run.
class Helpers {
public:
    explicit Helpers(Shared& shared) : m_shared(shared) {}
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;
    ~Helpers()
    {
        {
            std::lock_guard<std::mutex> lock(m_shared.mutex);
            m_shared.stopping = true;
        }
        m_shared.changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    template <typename Work>
    void start(std::size_t count, const Work& work)
    {
        m_threads.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            try {
                m_threads.emplace_back(work, i);
            } catch (const std::system_error&) {
                return;
            }
        }
    }

private:
    Shared& m_shared;
    std::vector<std::thread> m_threads;
};

} // namespace

ParallelReduction::ParallelReduction()
    : m_helperThreads(std::clamp(static_cast<int>(machine::usableCpuCount()) - 1, 0, kMostHelpers))
{
}

void ParallelReduction::setHelperThreads(int count)
{
    m_helperThreads = std::max(count, 0);
}

void ParallelReduction::runOnOneThread(std::size_t count, const Reduce& reduce, const Take& take)
{
    if (m_slots.empty())
        m_slots.resize(1);
    Polylines& lines = m_slots.front().lines;
    for (std::size_t part = 0; part < count; ++part) {
        lines.clear();
        reduce(part, m_ownPixels, lines);
        take(part, lines);
    }
}

void ParallelReduction::run(std::size_t count, const Reduce& reduce, const Take& take)
{
    const std::size_t helpers = std::min(static_cast<std::size_t>(m_helperThreads), count > 0 ? count - 1 : 0);
    if (helpers == 0) {
        runOnOneThread(count, reduce, take);
        return;
    }
    if (m_helperPixels.size() < helpers)
        m_helperPixels.resize(helpers);
    Shared shared;
    shared.count = count;
    shared.slotCount = kSlotsPerThread * (helpers + 1);
    if (m_slots.size() < shared.slotCount)
        m_slots.resize(shared.slotCount);
    for (Slot& slot : m_slots)
        slot.ready = false;

    // Reduces a claimed part into its slot; the lock is held on entry and exit.
    const auto reduceClaimed = [&](std::unique_lock<std::mutex>& lock, CoveredPixels& covered) {
        const std::size_t part = shared.next++;
        Slot& slot = m_slots[part % shared.slotCount];
        lock.unlock();
        slot.lines.clear();
        reduce(part, covered, slot.lines);
        lock.lock();
        slot.ready = true;
        shared.changed.notify_all();
    };
    const auto helper = [&](std::size_t index) {
        std::unique_lock<std::mutex> lock(shared.mutex);
        try {
            for (;;) {
                shared.changed.wait(lock, [&] { return shared.canClaim() || shared.helperDone(); });
                if (shared.helperDone())
                    return;
                reduceClaimed(lock, m_helperPixels[index]);
            }
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            if (!shared.error)
                shared.error = std::current_exception();
            shared.changed.notify_all();
        }
    };

    Helpers started(shared);
    started.start(helpers, helper);
    for (std::size_t part = 0; part < count; ++part) {
        Slot& slot = m_slots[part % shared.slotCount];
        std::unique_lock<std::mutex> lock(shared.mutex);
        // While its part is not ready the painting thread reduces parts too.
        while (!slot.ready && !shared.error) {
            if (shared.canClaim())
                reduceClaimed(lock, m_ownPixels);
            else
                shared.changed.wait(lock);
        }
        if (shared.error) {
            const std::exception_ptr error = shared.error;
            lock.unlock();
            std::rethrow_exception(error);
        }
        lock.unlock();
        take(part, slot.lines);
        lock.lock();
        slot.ready = false;
        ++shared.taken;
        shared.changed.notify_all();
    }
}

} // namespace chart
