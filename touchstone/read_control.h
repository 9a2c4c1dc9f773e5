#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace touchstone {

// What a reading on other threads shares with whoever waits for it: how many
// bytes it has read, and whether it is to stop. The reading looks at the stop
// before each chunk it reads (at most a mebibyte), so it ends within a few
// milliseconds of the request.
struct ReadControl {
    std::atomic<std::uint64_t> bytesRead{0};
    std::atomic<bool> stopRequested{false};
};

// Thrown by a reading whose ReadControl asked it to stop.
class ReadStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the reading was stopped"; }
};

} // namespace touchstone
