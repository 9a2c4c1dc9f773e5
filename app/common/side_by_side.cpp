/*
 * Shares the indexes below `count` among the calling thread and its helpers through one atomic
 * counter, so whoever is free takes the next and the order is not fixed. `work` must therefore
 * bear being called from several threads at once.
 */
#include "app/common/side_by_side.h"

#include "machine/usable_cpus.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace app {

void forEachSideBySide(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                // Only the first exception is kept; the remaining indexes are still worked on.
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    const std::size_t cores = machine::usableCpuCount();
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because the calling thread is a worker too.
        for (std::size_t i = 1; i < std::min(cores, count); ++i)
            helpers.emplace_back(worker);
    } catch (const std::system_error&) {
        // Without another thread the work is done here alone.
    }
    worker();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace app
