#pragma once

#include <string_view>

namespace touchstone {

// Walks the fields of a line: blanks and tabs separate, a run of them counts
// as one, and a single or double quote opens a run that only the same quote
// character closes. Quote characters stay in the field; an unclosed run goes
// to the end of the line. Fields are views into the line.
class FieldSplitter {
public:
    explicit FieldSplitter(std::string_view line) : m_line(line) {}

    // Stores the next field in `field`; false when the line has no more.
    bool next(std::string_view& field);

private:
    std::string_view m_line;
    std::size_t m_position = 0;
};

} // namespace touchstone
