#include "quoted_input.h"

#include "utf8_sequence.h"

namespace touchstone {

namespace {

constexpr std::size_t shownCharacters = 60;
constexpr std::string_view ellipsis = "\xE2\x80\xA6";
constexpr char hexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& text, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += hexDigits[(value >> shift) & 0xF];
}

// Characters a reader cannot see or that reorder what follows: a byte-order
// mark in the middle of a line, zero-width spaces and joiners, direction marks.
bool isInvisible(char32_t codePoint)
{
    return codePoint == 0xFEFF || (codePoint >= 0x200B && codePoint <= 0x200F)
           || (codePoint >= 0x2028 && codePoint <= 0x202E) || (codePoint >= 0x2060 && codePoint <= 0x2069);
}

// Appends the character at the start of `rest` as it is shown; returns the
// bytes it took.
std::size_t appendShown(std::string& shown, std::string_view rest)
{
    const Utf8Sequence sequence = utf8SequenceAt(rest);
    if (sequence.length == 0) {
        shown += "\\x";
        appendHex(shown, static_cast<unsigned char>(rest[0]), 2);
        return 1;
    }
    if (sequence.codePoint == 0) {
        shown += "\\0";
    } else if (sequence.codePoint == '\t') {
        shown += "\\t";
    } else if (sequence.codePoint < 0x20 || sequence.codePoint == 0x7F) {
        shown += "\\x";
        appendHex(shown, unsigned(sequence.codePoint), 2);
    } else if ((sequence.codePoint >= 0x80 && sequence.codePoint < 0xA0) || isInvisible(sequence.codePoint)) {
        shown += "\\u";
        appendHex(shown, unsigned(sequence.codePoint), 4);
    } else {
        shown += rest.substr(0, sequence.length);
    }
    return sequence.length;
}

} // namespace

std::string quotedInput(std::string_view input)
{
    std::string quoted = "\"";
    std::size_t position = 0;
    for (std::size_t shown = 0; shown < shownCharacters && position < input.size(); ++shown)
        position += appendShown(quoted, input.substr(position));
    if (position < input.size())
        quoted += ellipsis;
    quoted += '"';
    return quoted;
}

std::string shownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t position = 0; position < text.size();)
        position += appendShown(shown, text.substr(position));
    return shown;
}

std::string shownPath(const std::filesystem::path& path)
{
    return shownText(std::filesystem::path(path).make_preferred().u8string());
}

} // namespace touchstone
