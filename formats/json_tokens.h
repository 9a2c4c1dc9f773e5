#pragma once

#include "touchstone/text_lines.h"

#include <cstddef>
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

    explicit JsonTokens(touchstone::LineWalker& walker) : m_walker(walker) {}

    // The next token, valid until the following call. Throws
    // touchstone::Error naming the line for text that is no JSON.
    Token next();

private:
    touchstone::LineWalker& m_walker;
    std::string_view m_line;
    std::size_t m_position = 0;
    bool m_ended = false;
    std::string m_text;
};

} // namespace formats
