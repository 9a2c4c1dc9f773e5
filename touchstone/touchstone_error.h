#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace touchstone {

// Every failure of reading a file: its what() is the text shown to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::size_t line = 0) : std::runtime_error(message), m_line(line) {}

    // The 1-based number of the line the error is about; 0 when it is about
    // the file as a whole (opening or reading it).
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

// The message as the window and the companion show it: an error about a line
// ends in "(line N of <file name>)"; an error about the whole file names the
// file already.
std::string messageNamingFile(const Error& error, const std::string& fileName);

} // namespace touchstone
