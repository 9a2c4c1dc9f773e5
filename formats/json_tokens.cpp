/*
 * Cuts text into tokens line by line, leaving it to the caller whether their order makes valid
 * JSON. Taking a token first moves to the next character that is not blank, fetching lines as
 * needed, then chooses by that character and advances the column. Token text is a view into the
 * current line or a shared buffer, which is why it lasts only until the next call. No token spans
 * two lines.
 */
#include "json_tokens.h"

#include "touchstone/quoted_input.h"
#include "touchstone/touchstone_error.h"

namespace formats {

bool JsonTokens::reachToken()
{
    for (;;) {
        while (m_position < m_line.size() && isJsonBlank(m_line[m_position]))
            ++m_position;
        if (m_position < m_line.size())
            return true;
        if (m_ended)
            return false;
        // Taken before the line is read, so that a walk restarted from this place meets the same
        // line again.
        m_lineStart = m_walker->position();
        if (!m_walker->nextNonEmpty(m_line)) {
            if (m_onward && !m_wentOnward) {
                // Set before asking, so a null answer is not asked for twice and ends the tokens.
                m_wentOnward = true;
                if (touchstone::LineWalker* onward = m_onward()) {
                    m_walker = onward;
                    continue;
                }
            }
            m_ended = true;
            m_line = {};
            return false;
        }
        // The starting column applies to the first line read; later lines start at 0.
        m_position = m_started ? 0 : m_firstColumn;
        m_started = true;
    }
}

// Only looks ahead: unlike reachToken() it neither moves the column nor fetches a line.
bool JsonTokens::atLineEnd() const
{
    for (std::size_t i = m_position; i < m_line.size(); ++i) {
        if (!isJsonBlank(m_line[i]))
            return false;
    }
    return true;
}

JsonTokens::Token JsonTokens::next()
{
    if (!reachToken())
        return {Kind::End, {}, m_walker->lineNumber()};
    const std::size_t line = m_walker->lineNumber();
    const char c = m_line[m_position];
    const auto single = [&](Kind kind) {
        ++m_position;
        return Token{kind, m_line.substr(m_position - 1, 1), line};
    };
    switch (c) {
    case '{':
        return single(Kind::BeginObject);
    case '}':
        return single(Kind::EndObject);
    case '[':
        return single(Kind::BeginArray);
    case ']':
        return single(Kind::EndArray);
    case ':':
        return single(Kind::Colon);
    case ',':
        return single(Kind::Comma);
    case '"': {
        // Most strings hold no escape: a view of the line does.
        const std::size_t close = m_line.find('"', m_position + 1);
        // With a backslash before it, the quote found may be an escaped one, so the string is read
        // character by character below. So is one without a closing quote, which then throws.
        if (close != std::string_view::npos
            && m_line.substr(m_position + 1, close - m_position - 1).find('\\') == std::string_view::npos) {
            const std::string_view text = m_line.substr(m_position + 1, close - m_position - 1);
            m_position = close + 1;
            return {Kind::String, text, line};
        }
        m_text.clear();
        std::size_t i = m_position + 1;
        for (;;) {
            if (i >= m_line.size())
                throw touchstone::Error("A string is not closed on its line", line);
            const char d = m_line[i++];
            if (d == '"')
                break;
            // A backslash ending the line has nothing to escape and is kept; the string then fails
            // as not closed.
            if (d == '\\' && i < m_line.size()) {
                const char escaped = m_line[i++];
                // Keys and values read here are plain words; other escapes
                // are kept as written.
                if (escaped == '"' || escaped == '\\' || escaped == '/')
                    m_text += escaped;
                else
                    m_text.append({'\\', escaped});
                continue;
            }
            m_text += d;
        }
        m_position = i;
        return {Kind::String, m_text, line};
    }
    default:
        break;
    }
    std::size_t end = m_position;
    while (end < m_line.size() && isJsonWordCharacter(m_line[end]))
        ++end;
    // Stops at a character that starts no token, such as a single quote; going on would return
    // empty words without advancing.
    if (end == m_position)
        throw touchstone::Error(touchstone::quotedInput(m_line.substr(m_position)) + " is not JSON", line);
    const std::string_view word = m_line.substr(m_position, end - m_position);
    m_position = end;
    // Number means any other word, "abc" or "1.2.3" included, so whoever uses it must still parse
    // it.
    const bool literal = word == "true" || word == "false" || word == "null";
    return {literal ? Kind::Literal : Kind::Number, word, line};
}

} // namespace formats
