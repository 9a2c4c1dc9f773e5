#pragma once

#include "touchstone/text_lines.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace formats {

// JSON's tokens in a text read line by line, so that a file of any size
// costs no more memory than its longest line.
class JsonTokens {
public:
    enum class Kind { BeginObject, EndObject, BeginArray, EndArray, Colon, Comma, String, Number, Literal, End };

    struct Token {
        Kind kind = Kind::End;
        std::string_view text; // a string's content without quotes and unescaped; a number's or literal's text
        std::size_t line = 0;
    };

    // Where a token starts: its line, the walk's place just before that line
    // (to walk from there again), and its column.
    struct Place {
        std::size_t line = 0;
        touchstone::LinePosition lineStart;
        std::size_t column = 0;
        bool operator==(const Place& other) const { return line == other.line && column == other.column; }
    };

    // The walk to go on with once `walker` ends, for a piece read past its
    // end; asked once.
    using Onward = std::function<touchstone::LineWalker*()>;

    // `firstColumn`: where the first line's tokens start.
    explicit JsonTokens(touchstone::LineWalker& walker, std::size_t firstColumn = 0, Onward onward = {})
        : m_walker(&walker), m_position(firstColumn), m_firstColumn(firstColumn), m_onward(std::move(onward))
    {
    }

    // The next token, valid until the following call. Throws
    // touchstone::Error naming the line for text that is no JSON.
    Token next();

    // Goes up to the next token without taking it; false at the end. Then
    // place() tells where it is and rest() is the text from it to its
    // line's end, of which skip() takes what another reading took.
    bool reachToken();
    Place place() const { return {m_walker->lineNumber(), m_lineStart, m_position}; }
    std::string_view rest() const { return m_line.substr(m_position); }
    void skip(std::size_t characters) { m_position += characters; }

    // Whether the current line holds no further token.
    bool atLineEnd() const;
    // Whether the walk went on past the first walker's end.
    bool wentOnward() const { return m_wentOnward; }

private:
    touchstone::LineWalker* m_walker;
    std::string_view m_line;
    touchstone::LinePosition m_lineStart;
    std::size_t m_position;
    std::size_t m_firstColumn;
    bool m_started = false;
    bool m_ended = false;
    bool m_wentOnward = false;
    Onward m_onward;
    std::string m_text;
};

// Whether `c` may be part of a JSON number or literal as the tokens read them.
inline bool isJsonWordCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+'
        || c == '.';
}

inline bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace formats
