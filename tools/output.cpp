/*
 * Writes text to standard output, turning a failed write into an OutputError, and spells doubles
 * as text. finishOutput() has to come last, since stdio may still hold earlier text.
 */
#include "tools/output.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

OutputError::OutputError(int reason)
    : std::runtime_error(std::string("touchstone-vswr: unable to write the output: ")
                         + std::strerror(reason != 0 ? reason : EIO))
{
}

void writeOut(const std::string& text)
{
    // Cleared so that an older error is not reported; if it stays 0, OutputError falls back to
    // EIO.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        throw OutputError(errno);
}

void finishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputError(errno);
}

std::string formatted(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string shortest(double value)
{
    if (std::isnan(value))
        return "nan";
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars() writes no terminating null, so its end pointer gives the length.
    return std::string(buffer, result.ptr);
}
