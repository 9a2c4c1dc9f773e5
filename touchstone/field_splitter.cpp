#include "field_splitter.h"

namespace touchstone {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool FieldSplitter::next(std::string_view& field)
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
    // A doubled quote closes the run and opens it again at once, which keeps
    // it inside the run as the quoting rule wants.
    char openQuote = 0;
    for (; i < size; ++i) {
        const char c = m_line[i];
        if (openQuote != 0) {
            if (c == openQuote)
                openQuote = 0;
        } else if (c == '"' || c == '\'') {
            openQuote = c;
        } else if (isSeparator(c)) {
            break;
        }
    }
    field = m_line.substr(begin, i - begin);
    m_position = i;
    return true;
}

} // namespace touchstone
