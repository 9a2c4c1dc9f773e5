/*
 * Reduces each locale separator string to one ASCII character that the number parser can compare
 * byte by byte. The text is decoded from UTF-8 one code point at a time, one character is chosen
 * from it, and that one is mapped to ASCII. Bad encoding, too many characters or no ASCII
 * equivalent all end in the caller's fallback.
 */
#include "number_format.h"

namespace touchstone {

namespace {

// Above 0x1FFFFF, the most a four-byte sequence can decode to, so it cannot clash with a decoded
// character; reduceSeparator also uses it for "nothing chosen yet".
constexpr char32_t invalidCodePoint = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at `index` and advances past it; malformed input
// gives invalidCodePoint.
char32_t nextCodePoint(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80)
        return lead;
    int continuation = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        codePoint = lead & 0x07;
    } else {
        return invalidCodePoint;
    }
    // Each continuation byte adds six bits: for the no-break space, C2 A0, the lead gives 2 and
    // the result is 2 * 64 + 0x20 = 0xA0.
    for (int i = 0; i < continuation; ++i) {
        if (index >= text.size())
            return invalidCodePoint;
        const auto byte = static_cast<unsigned char>(text[index++]);
        if ((byte & 0xC0) != 0x80)
            return invalidCodePoint;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return codePoint;
}

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\u00A0' || c == U'\u2002' || c == U'\u2003' || c == U'\u2009'
        || c == U'\u202F';
}

// The ASCII stand-in for a separator, or 0 when there is none.
char asciiSeparator(char32_t c)
{
    if (isSpace(c))
        return ' ';
    if (c > U' ' && c < 0x7F)
        return char(c);
    switch (c) {
    case U'\u00B7':
        return '.';
    case U'\u066B':
        return ',';
    case U'\u2014':
        return '-';
    case U'\u02D9':
    case U'\u066C':
    case U'\u2396':
        return '\'';
    default:
        return 0;
    }
}

// Windows gives at most three characters per separator; more, or text that is
// not UTF-8, counts as unreadable.
char reduceSeparator(std::string_view text, char fallback)
{
    constexpr int maxCharacters = 3;
    char32_t chosen = invalidCodePoint;
    int count = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        const char32_t c = nextCodePoint(text, index);
        if (c == invalidCodePoint || ++count > maxCharacters)
            return fallback;
        // A space is held only until a non-space arrives: a no-break space followed by an
        // apostrophe gives the apostrophe. Later characters cannot change the choice but still
        // count and must decode.
        if (chosen == invalidCodePoint || (isSpace(chosen) && !isSpace(c)))
            chosen = c;
    }
    if (chosen == invalidCodePoint)
        return fallback;
    const char separator = asciiSeparator(chosen);
    return separator != 0 ? separator : fallback;
}

} // namespace

NumberFormat numberFormatFromLocale(std::string_view decimalSeparator, std::string_view thousandsSeparator)
{
    NumberFormat format;
    // The two are reduced independently and may come out equal, as with a decimal "," and an empty
    // thousands string; parseNumber then treats the character as the decimal point.
    format.decimalSeparator = reduceSeparator(decimalSeparator, '.');
    format.thousandsSeparator = reduceSeparator(thousandsSeparator, ',');
    return format;
}

} // namespace touchstone
