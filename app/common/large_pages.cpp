/*
 * Advises huge pages on Linux for the whole 2 MiB blocks inside a memory range; elsewhere it does
 * nothing.
 */
#include "app/common/large_pages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace app {

#ifdef __linux__

void adviseLargePages(void* data, std::size_t bytes)
{
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down: 4 MiB beginning at 3 MiB leaves only the block from 4
    // to 6 MiB.
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

#else

void adviseLargePages(void*, std::size_t) {}

#endif

} // namespace app
