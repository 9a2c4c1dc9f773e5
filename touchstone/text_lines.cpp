#include "text_lines.h"

#include "touchstone_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace touchstone {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool startsWith(const std::string& bytes, std::string_view mark)
{
    return bytes.compare(0, mark.size(), mark) == 0;
}

void appendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text += char(codePoint);
    } else if (codePoint < 0x800) {
        text += char(0xC0 | (codePoint >> 6));
        text += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += char(0xE0 | (codePoint >> 12));
        text += char(0x80 | ((codePoint >> 6) & 0x3F));
        text += char(0x80 | (codePoint & 0x3F));
    } else {
        text += char(0xF0 | (codePoint >> 18));
        text += char(0x80 | ((codePoint >> 12) & 0x3F));
        text += char(0x80 | ((codePoint >> 6) & 0x3F));
        text += char(0x80 | (codePoint & 0x3F));
    }
}

// A surrogate without its partner and an odd last byte each become U+FFFD,
// so no input is lost without a trace.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    const std::size_t unitCount = bytes.size() / 2;
    auto unitAt = [&](std::size_t index) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    auto isHighSurrogate = [](char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
    auto isLowSurrogate = [](char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; };

    std::string text;
    text.reserve(unitCount);
    for (std::size_t i = 0; i < unitCount; ++i) {
        const char32_t unit = unitAt(i);
        if (isHighSurrogate(unit)) {
            if (i + 1 < unitCount && isLowSurrogate(unitAt(i + 1))) {
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
                ++i;
            } else {
                appendUtf8(text, replacementCharacter);
            }
        } else if (isLowSurrogate(unit)) {
            appendUtf8(text, replacementCharacter);
        } else {
            appendUtf8(text, unit);
        }
    }
    if (bytes.size() % 2 != 0)
        appendUtf8(text, replacementCharacter);
    return text;
}

[[noreturn]] void failToOpen(const std::filesystem::path& path, const std::error_code& reason)
{
    throw Error("Unable to open file \"" + path.u8string() + "\": " + reason.message());
}

std::error_code lastError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

std::string readAllBytes(const std::filesystem::path& path)
{
    // Opening a folder succeeds on some systems; reading it then fails with
    // a less helpful reason.
    std::error_code statusError;
    if (std::filesystem::is_directory(path, statusError))
        failToOpen(path, std::make_error_code(std::errc::is_a_directory));

    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        failToOpen(path, lastError());

    std::error_code sizeError;
    const std::uintmax_t expectedSize = std::filesystem::file_size(path, sizeError);
    std::string bytes(sizeError ? 0 : expectedSize, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(file.gcount()));
    // Whatever the size did not announce (a growing file, a device) is read
    // in chunks, so the common case needs no second buffer.
    char chunk[65536];
    while (file) {
        file.read(chunk, sizeof chunk);
        bytes.append(chunk, std::size_t(file.gcount()));
    }
    if (file.bad())
        failToOpen(path, lastError());
    return bytes;
}

} // namespace

TextLines TextLines::fromBytes(std::string bytes)
{
    TextLines lines;
    std::size_t begin = 0;
    if (startsWith(bytes, "\xFF\xFE")) {
        lines.m_text = utf16ToUtf8(std::string_view(bytes).substr(2), false);
    } else if (startsWith(bytes, "\xFE\xFF")) {
        lines.m_text = utf16ToUtf8(std::string_view(bytes).substr(2), true);
    } else {
        if (startsWith(bytes, "\xEF\xBB\xBF"))
            begin = 3;
        lines.m_text = std::move(bytes);
    }

    const char* data = lines.m_text.data();
    const std::size_t size = lines.m_text.size();
    // memchr for each line-end character, remembering the next hit of each,
    // keeps the scan linear and fast for LF, CR LF and CR files alike.
    auto find = [&](char wanted, std::size_t from) {
        const void* hit = std::memchr(data + from, wanted, size - from);
        return hit != nullptr ? std::size_t(static_cast<const char*>(hit) - data) : size;
    };
    std::size_t nextCr = find('\r', begin);
    std::size_t nextLf = find('\n', begin);
    std::size_t position = begin;
    while (position < size) {
        if (nextCr < position)
            nextCr = find('\r', position);
        if (nextLf < position)
            nextLf = find('\n', position);
        const std::size_t end = std::min(nextCr, nextLf);
        lines.m_starts.push_back(position);
        lines.m_ends.push_back(end);
        if (end == size)
            break;
        position = end + 1;
        const char partner = data[end] == '\r' ? '\n' : '\r';
        if (position < size && data[position] == partner)
            ++position;
    }
    return lines;
}

void readTextFile(const std::filesystem::path& path, TextLines& lines)
{
    lines = TextLines::fromBytes(readAllBytes(path));
}

} // namespace touchstone
