#pragma once

#include <cstddef>
#include <string_view>

namespace touchstone {

struct Utf8Sequence {
    std::size_t length = 0; // 0: the bytes do not start a valid sequence
    char32_t codePoint = 0;
};

// The character at the start of `text` (not empty), when its bytes are valid
// UTF-8; overlong forms, surrogates and values beyond U+10FFFF are not.
Utf8Sequence utf8SequenceAt(std::string_view text);

} // namespace touchstone
