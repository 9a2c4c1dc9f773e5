#pragma once

#include <string_view>

namespace touchstone {

// Walks the fields of a line: blanks and tabs separate, a run of them counts
// as one, and a single or double quote opens a run that only the same quote
// character closes. Quote characters stay in the field; an unclosed run goes
// to the end of the line. Fields are views into the line.
//
// Defined here so the reader's per-line loop can inline it.
class FieldSplitter {
public:
    explicit FieldSplitter(std::string_view line) : m_line(line) {}

    // Stores the next field in `field`; false when the line has no more.
    bool next(std::string_view& field)
    {
        const std::size_t size = m_line.size();
        std::size_t i = m_position;
        while (i < size && isSeparator(m_line[i]))
            ++i;
        if (i == size) {
            m_position = size;
            return false;
        }
        const std::size_t begin = i;
        while (i < size) {
            const char c = m_line[i];
            if (isSeparator(c))
                break;
            ++i;
            if (c == '"' || c == '\'')
                i = quotedRunEnd(c, i);
        }
        field = m_line.substr(begin, i - begin);
        m_position = i;
        return true;
    }

private:
    static bool isSeparator(char c) { return c == ' ' || c == '\t'; }

    // A doubled quote closes the run and opens it again at once, which keeps
    // it inside the run as the quoting rule wants.
    std::size_t quotedRunEnd(char quote, std::size_t from) const
    {
        const std::size_t close = m_line.find(quote, from);
        return close == std::string_view::npos ? m_line.size() : close + 1;
    }

    std::string_view m_line;
    std::size_t m_position = 0;
};

} // namespace touchstone
