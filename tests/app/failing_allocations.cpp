/*
 * Replaces global allocation operators so that a test can make one chosen allocation throw
 * std::bad_alloc. failAllocation() stores the conditions and arms the trap, allocate() counts
 * matching requests down and springs it once, and stopFailingAllocations() disarms it and tells
 * whether it struck. Memory comes from malloc, so the delete operators here release it with free.
 */
#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> armed{false};
std::atomic<bool> failed{false};
std::atomic<std::size_t> countdown{0};
std::size_t smallestFailing = 0;
std::thread::id armingThread;
testsupport::FailingThreads failingThreads = testsupport::FailingThreads::ThisOne;

bool failsHere()
{
    switch (failingThreads) {
    case testsupport::FailingThreads::ThisOne:
        return std::this_thread::get_id() == armingThread;
    case testsupport::FailingThreads::OthersOnly:
        return std::this_thread::get_id() != armingThread;
    case testsupport::FailingThreads::Any:
        break;
    }
    return true;
}

void* allocate(std::size_t size)
{
    // Requests that are too small or on the wrong thread are not counted. With an ordinal of 3 the
    // third match sees fetch_sub return 1 and fails; being atomic, the countdown gives that 1 to a
    // single thread.
    if (armed.load(std::memory_order_acquire) && size >= smallestFailing
        && failsHere() && countdown.fetch_sub(1) == 1) {
        // Disarmed before the throw, so that allocations made while handling the failure go
        // through.
        armed = false;
        failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory here.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace testsupport {

void failAllocation(std::size_t ordinal, std::size_t smallest, FailingThreads threads)
{
    countdown = ordinal;
    smallestFailing = smallest;
    armingThread = std::this_thread::get_id();
    failingThreads = threads;
    failed = false;
    // Stored last, with release: a thread whose acquire load sees the trap armed also sees the
    // plain variables set above.
    armed.store(true, std::memory_order_release);
}

bool stopFailingAllocations()
{
    armed = false;
    return failed;
}

} // namespace testsupport

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        // Counts like the throwing form, but the failure reaches the caller as null.
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
