#pragma once

#include <cstddef>
#include <functional>

namespace app {

// Runs work(i) for every i below `count`, spread over the machine's cores,
// and returns once all are done; the first exception thrown is thrown on
// here. Each call of `work` must touch only what belongs to its i.
void forEachSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace app
