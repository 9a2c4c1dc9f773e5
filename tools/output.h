#pragma once

#include <stdexcept>
#include <string>

// Standard output could not take what was written to it.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(int reason);
};

// Stops at the first failed write: a reader that went away or a full disk
// ends the program at once rather than after the whole file.
void writeOut(const std::string& text);

// Whatever is still buffered must reach its place before success is claimed.
void finishOutput();

// %.17g, which reads back to the same double; inf, -inf and nan spelled so
// on every system.
std::string formatted(double value);

// The shortest text that reads back to the same double ("3.3e-07", "7.1");
// inf, -inf and nan as above.
std::string shortest(double value);
