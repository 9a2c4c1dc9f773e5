#pragma once

#include <cstddef>

// The test program's own operator new, so that a test can make the
// allocation of its choice fail as it fails when memory runs out.
namespace testsupport {

enum class FailingThreads { ThisOne, Any, OthersOnly };

// From now on the `ordinal`-th allocation (1 for the next) of at least
// `smallest` bytes made on this thread, or on any thread for work this one
// hands to others, or only on the others, throws std::bad_alloc, once.
void failAllocation(std::size_t ordinal, std::size_t smallest, FailingThreads threads = FailingThreads::ThisOne);
// No allocation fails any more. Whether the chosen one did.
bool stopFailingAllocations();

} // namespace testsupport
