#pragma once

#include <cstddef>

// The test program's own operator new, so that a test can make the
// allocation of its choice fail as it fails when memory runs out.
namespace testsupport {

// From now on the `ordinal`-th allocation (1 for the next) of at least
// `smallest` bytes made on this thread throws std::bad_alloc, once.
void failAllocation(std::size_t ordinal, std::size_t smallest);
// No allocation fails any more. Whether the chosen one did.
bool stopFailingAllocations();

} // namespace testsupport
