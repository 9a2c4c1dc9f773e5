/*
 * Decodes one character: the lead byte sets the length, continuation bytes add six bits each, and
 * range checks come last.
 */
#include "utf8_sequence.h"

namespace touchstone {

Utf8Sequence utf8SequenceAt(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        smallest = 0x10000;
    } else {
        return {};
    }
    // Keeps the loop below from reading past the end.
    if (text.size() < length)
        return {};
    // The mask drops the length bits: 0xC3 0xA9 starts as 3, then 3 << 6 | 0x29 gives 0xE9.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return {};
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    // Overlong 0xC0 0x80 decodes to 0, below 0x80, and is refused.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000))
        return {};
    return {length, codePoint};
}

} // namespace touchstone
