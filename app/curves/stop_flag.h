#pragma once

#include "touchstone/read_control.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace app {

// Work on millions of points looks at a stop flag, when given one, between
// blocks of points, and throws touchstone::ReadStopped once it is set: a load
// that is cancelled, or a window that closes, need not wait for the rest.
using StopFlag = const std::atomic<bool>*;

// work(begin, end) on [0, count) a block at a time, in order, the flag
// looked at before each block; a block of points takes a few milliseconds.
template <typename Work>
void forEachBlock(std::size_t count, StopFlag stop, Work work)
{
    constexpr std::size_t block = std::size_t(1) << 18;
    for (std::size_t begin = 0; begin < count; begin += block) {
        if (stop && stop->load(std::memory_order_relaxed))
            throw touchstone::ReadStopped();
        work(begin, std::min(count, begin + block));
    }
}

} // namespace app
