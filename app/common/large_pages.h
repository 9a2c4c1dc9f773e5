#pragma once

#include <cstddef>

// Where the system lets a program ask for it, memory about to be filled with
// millions of points is backed by large pages: faulting in hundreds of
// megabytes a few kilobytes at a time costs more than reading the file.

namespace app {

// A hint for the memory at `data`, `bytes` long, best given before it is
// first written to; only the large pages wholly inside it are advised, and
// nothing changes where the system has no such hint or refuses it.
void adviseLargePages(void* data, std::size_t bytes);

} // namespace app
