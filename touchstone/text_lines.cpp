/*
 * Presents a text as lines, whichever of LF, CR or a pair of the two ends them. readTextFile keeps
 * a UTF-16 file decoded in m_text and leaves any other file on disk, open in m_file. LineWalker
 * goes through either source chunk by chunk: nextChunk loads, advance cuts out lines, and m_carry
 * joins a line that crosses chunks. TextLines builds its count and look-ups on such walkers.
 * Offsets count from the start of the source, so a UTF-8 mark is included in them and m_begin
 * steps over it. A file's stamp is compared with the one at opening, so that a change during
 * reading ends in an error.
 */
#include "text_lines.h"

#include "quoted_input.h"
#include "read_control.h"
#include "regular_file.h"
#include "touchstone_error.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

namespace touchstone {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

bool startsWith(std::string_view bytes, std::string_view mark)
{
    // substr shortens itself to what is there, so input shorter than the mark compares unequal.
    return bytes.substr(0, mark.size()) == mark;
}

void appendUtf8(std::string& text, char32_t codePoint)
{
    if (codePoint < 0x80) {
        text += char(codePoint);
    } else if (codePoint < 0x800) {
        text += char(0xC0 | (codePoint >> 6));
        text += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits go into the first byte and 6 bits into each of
        // the others.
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
        // Through unsigned char, because a negative char would fill the upper bits of the unit
        // with ones.
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    auto isHighSurrogate = [](char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; };
    auto isLowSurrogate = [](char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; };

    std::string text;
    // One byte per unit is exact for ASCII; other text makes the string grow.
    text.reserve(unitCount);
    for (std::size_t i = 0; i < unitCount; ++i) {
        const char32_t unit = unitAt(i);
        if (isHighSurrogate(unit)) {
            if (i + 1 < unitCount && isLowSurrogate(unitAt(i + 1))) {
                // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The low half is then stepped over, or it would count as one without a partner.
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

const char changedReason[] = "the file changed while it was read";
// Files of /proc and /sys give other sizes than their content has.
const char noSizeReason[] = "the file reports no size and cannot be read as a measurement";

// A short read of a file whose stamp is unchanged means its size was never
// its content's.
[[noreturn]] void failShortRead(const RegularFile& file)
{
    file.fail(file.currentStamp() == file.stampAtOpening() ? noSizeReason : changedReason);
}

std::string lackOfMemoryReason()
{
    // In words of our own: the system's ("Cannot allocate memory") is
    // another on every platform.
    return "not enough memory";
}

// Only for UTF-16 files, which are decoded whole.
std::string readWholeFile(const RegularFile& file)
{
    std::string bytes(std::size_t(file.stampAtOpening().size), '\0');
    if (file.readAt(0, bytes.data(), bytes.size()) != bytes.size())
        failShortRead(file);
    // A rewrite that keeps the length passes the check above, so the stamp is compared once the
    // bytes are in.
    if (file.currentStamp() != file.stampAtOpening())
        file.fail(changedReason);
    return bytes;
}

} // namespace

TextLines TextLines::fromBytes(std::string bytes, std::filesystem::path path)
{
    TextLines lines;
    lines.m_path = std::move(path);
    // A UTF-16 mark is cut off before decoding. A UTF-8 mark stays in m_text and m_begin points
    // behind it, which saves moving the whole text.
    if (startsWith(bytes, "\xFF\xFE")) {
        lines.m_text = utf16ToUtf8(std::string_view(bytes).substr(2), false);
    } else if (startsWith(bytes, "\xFE\xFF")) {
        lines.m_text = utf16ToUtf8(std::string_view(bytes).substr(2), true);
    } else {
        if (startsWith(bytes, utf8Mark))
            lines.m_begin = utf8Mark.size();
        lines.m_text = std::move(bytes);
    }
    return lines;
}

std::size_t TextLines::size() const
{
    // Counting takes a walk through the whole text, so it is done at the first call and the result
    // kept.
    if (m_lineCount == notCounted) {
        LineWalker walker(*this);
        std::string_view line;
        while (walker.next(line)) {
        }
        m_lineCount = walker.lineNumber();
    }
    return m_lineCount;
}

std::string TextLines::operator[](std::size_t index) const
{
    // Look-ups go forward from the line after the last one found. After index 10, index 11 reads
    // on from there, while index 10 again starts over from the first line.
    if (index < m_lookupIndex) {
        m_lookupIndex = 0;
        m_lookupOffset = 0;
        m_lookupPartner = 0;
    }
    // Small chunks: a look-up searches only a little beyond its line.
    LineWalker walker(*this, 4096);
    // The kept offset is relative to m_begin, so 0 stands for the first line with or without a
    // mark.
    walker.resume({m_begin + m_lookupOffset, m_lookupPartner, m_lookupIndex});
    std::string_view line;
    while (walker.next(line)) {
        if (walker.lineNumber() == index + 1) {
            const LinePosition after = walker.position();
            m_lookupIndex = after.lineNumber;
            m_lookupOffset = after.offset - m_begin;
            m_lookupPartner = after.pendingPartner;
            // A copy, because the view may point into the walker's buffer, which ends with this
            // call.
            return std::string(line);
        }
    }
    throw std::out_of_range("no line " + std::to_string(index + 1));
}

bool TextLines::empty() const
{
    LineWalker walker(*this);
    std::string_view line;
    return !walker.next(line);
}

std::uint64_t TextLines::byteCount() const
{
    return (m_file ? m_file->stampAtOpening().size : m_text.size()) - m_begin;
}

std::string TextLines::head(std::size_t maxBytes) const
{
    if (!m_file)
        return m_text.substr(m_begin, maxBytes);
    std::string bytes(std::size_t(std::min<std::uint64_t>(maxBytes, byteCount())), '\0');
    // The read may give fewer bytes than asked for; the rest would be zeros that are not in the
    // file.
    bytes.resize(m_file->readAt(m_begin, bytes.data(), bytes.size()));
    return bytes;
}

std::size_t TextLines::readAt(std::uint64_t offset, char* buffer, std::size_t size) const
{
    // `offset` must not lie beyond the end: the difference is unsigned and would wrap to a huge
    // size.
    if (m_file)
        return m_file->readAt(offset, buffer, std::size_t(std::min<std::uint64_t>(size, endOffset() - offset)));
    const std::size_t length = std::min<std::size_t>(size, std::size_t(m_text.size() - offset));
    std::memcpy(buffer, m_text.data() + offset, length);
    return length;
}

// Finds the first line start behind a run of line ends that reaches `offset` or lies after it, or
// the end if there is none. In "a\n\nb", offsets 1, 2 and 3 all give 3. As the whole run is
// passed, a CR LF pair is never split, and a walker can start at the result without a pending
// partner.
std::uint64_t TextLines::lineStartAfterLineEnds(std::uint64_t offset) const
{
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    const std::uint64_t end = endOffset();
    if (offset <= m_begin)
        return m_begin;
    // Looking from the byte before tells whether `offset` ends a run already.
    std::uint64_t at = offset - 1;
    bool inRun = false;
    char block[4096];
    while (at < end) {
        const std::size_t got = readAt(at, block, sizeof block);
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            const bool lineEnd = isLineEnd(block[i]);
            if (inRun && !lineEnd)
                return at + i;
            inRun = lineEnd && at + i + 1 >= offset;
        }
        at += got;
    }
    return end;
}

void TextLines::failIfChanged() const
{
    // Text held in memory has no file behind it and cannot change this way.
    if (m_file && m_file->currentStamp() != m_file->stampAtOpening())
        m_file->fail(changedReason);
}

void TextLines::failForLackOfMemory() const
{
    throw Error("Unable to open file \"" + shownPath(m_path) + "\": " + lackOfMemoryReason());
}

// A chunk has at least one byte; with none, advance would load empty chunks without end.
LineWalker::LineWalker(const TextLines& lines, std::size_t chunkSize)
    : m_lines(lines)
    , m_chunkSize(std::max<std::size_t>(chunkSize, 1))
    , m_offset(lines.m_begin)
    , m_end(lines.endOffset())
{
}

// A `room` given here is used in place of the walker's own buffer and must outlive the walker. Two
// walkers must not use it at the same time, as each load overwrites it.
LineWalker::LineWalker(const TextLines& lines, const LinePosition& from, std::uint64_t end, std::size_t chunkSize,
                       ChunkRoom* room)
    : LineWalker(lines, chunkSize)
{
    resume(from);
    m_end = end;
    m_sharedRoom = room;
}

// Sets where the next chunk is loaded from but does not drop a chunk already loaded, so it belongs
// before the first line is read.
void LineWalker::resume(const LinePosition& from)
{
    m_offset = from.offset;
    m_pendingPartner = from.pendingPartner;
    m_lineNumber = from.lineNumber;
}

// A miss gives the chunk's length, so the smaller of two results is either the nearest line end or
// the chunk's end.
std::size_t LineWalker::find(char wanted, std::size_t from) const
{
    const void* hit = std::memchr(m_chunk + from, wanted, m_chunkLength - from);
    return hit != nullptr ? std::size_t(static_cast<const char*>(hit) - m_chunk) : m_chunkLength;
}

char* LineWalker::roomFor(std::size_t bytes)
{
    ChunkRoom& room = m_sharedRoom ? *m_sharedRoom : m_ownRoom;
    if (room.size < bytes) {
        // The old room goes first: the two are never held at once.
        room.bytes.reset();
        // If the allocation below throws, the room is left truly empty and not with a size it no
        // longer has.
        room.size = 0;
        room.bytes.reset(new char[bytes]);
        room.size = bytes;
    }
    return room.bytes.get();
}

bool LineWalker::nextChunk()
{
    if (m_control && m_control->stopRequested.load(std::memory_order_relaxed))
        throw ReadStopped();
    if (const RegularFile* file = m_lines.m_file.get()) {
        // Never past the size at opening: a file that grows meanwhile is
        // not read without end.
        const std::uint64_t size = file->stampAtOpening().size;
        if (m_offset >= m_end) {
            // Only a walker that runs to the size at opening compares the stamps here; one with an
            // earlier end just stops.
            if (m_end == size && file->currentStamp() != file->stampAtOpening())
                file->fail(changedReason);
            return false;
        }
        const auto wanted = std::size_t(std::min<std::uint64_t>(m_chunkSize, m_end - m_offset));
        char* buffer = roomFor(wanted);
        m_chunkLength = file->readAt(m_offset, buffer, wanted);
        if (m_chunkLength != wanted)
            failShortRead(*file);
        m_chunk = buffer;
    } else {
        if (m_offset >= m_end)
            return false;
        m_chunkLength = std::min<std::size_t>(m_chunkSize, std::size_t(m_end - m_offset));
        // Text in memory is walked in place, without a copy.
        m_chunk = m_lines.m_text.data() + m_offset;
    }
    if (m_control)
        m_control->bytesRead.fetch_add(m_chunkLength, std::memory_order_relaxed);
    // From here on m_offset is the end of the loaded chunk, not the place of the next line.
    m_offset += m_chunkLength;
    // With chunks "a\r" and "\nb", the LF belongs to the CR before it and is passed over;
    // otherwise it would count as an empty line.
    m_position = m_pendingPartner != 0 && m_chunk[0] == m_pendingPartner ? 1 : 0;
    m_pendingPartner = 0;
    // memchr for each line-end character, remembering the next hit of each,
    // keeps the scan linear and fast for LF, CR LF and CR files alike.
    m_nextCr = find('\r', m_position);
    m_nextLf = find('\n', m_position);
    return true;
}

// Each line end here closes an empty line: a run of them is passed over in
// one go, which keeps files of blank lines as fast as files of data.
void LineWalker::skipLineEnds()
{
    while (m_position < m_chunkLength) {
        const char end = m_chunk[m_position];
        if (end != '\n' && end != '\r')
            return;
        ++m_position;
        ++m_lineNumber;
        // "\r\n" is one line end but "\n\n" is two, so only the other character is taken as the
        // second half.
        const char partner = end == '\r' ? '\n' : '\r';
        if (m_position == m_chunkLength)
            m_pendingPartner = partner;
        else if (m_chunk[m_position] == partner)
            ++m_position;
    }
}

bool LineWalker::advance(std::string_view& line, bool skipEmpty)
{
    for (;;) {
        if (m_position == m_chunkLength) {
            if (nextChunk())
                continue;
            // The source ended without a line end, and what was carried is its last line. After a
            // final line end nothing is carried, so no extra empty line follows.
            if (!m_carrying)
                return false;
            m_carrying = false;
            line = m_carry;
            ++m_lineNumber;
            return true;
        }
        // Runs of empty lines end here without a search.
        std::size_t end = m_position;
        if (m_chunk[end] == '\n' || m_chunk[end] == '\r') {
            // While a line is being carried, this line end closes that line and must not be
            // skipped as an empty one.
            if (skipEmpty && !m_carrying) {
                skipLineEnds();
                continue;
            }
        } else {
            // A hit is searched again only once it lies behind the position. A character absent
            // from the rest of the chunk stays at the chunk's length and costs no further search.
            if (m_nextCr < m_position)
                m_nextCr = find('\r', m_position);
            if (m_nextLf < m_position)
                m_nextLf = find('\n', m_position);
            end = std::min(m_nextCr, m_nextLf);
        }
        const std::string_view piece(m_chunk + m_position, end - m_position);
        // No line end before the chunk's end: the piece is saved, since the next chunk may
        // overwrite the buffer. Chunks "ab" and "c\n" thus give the line "abc".
        if (end == m_chunkLength) {
            if (!m_carrying)
                m_carry.clear();
            m_carrying = true;
            m_carry.append(piece);
            m_position = end;
            continue;
        }
        m_position = end + 1;
        const char partner = m_chunk[end] == '\r' ? '\n' : '\r';
        if (m_position < m_chunkLength) {
            if (m_chunk[m_position] == partner)
                ++m_position;
        } else {
            // The second half of the pair, if there is one, is the next chunk's first byte, so
            // nextChunk has to look for it.
            m_pendingPartner = partner;
        }
        ++m_lineNumber;
        if (m_carrying) {
            m_carrying = false;
            m_carry.append(piece);
            line = m_carry;
        } else {
            // The view points into the chunk and holds only until the next one is loaded.
            line = piece;
        }
        return true;
    }
}

void readTextFile(const std::filesystem::path& path, TextLines& lines)
{
    // Everything is built in a local object and moved out at the end, so `lines` keeps its old
    // content if an error is thrown. The path is set first because the memory errors below name
    // it.
    TextLines opened;
    opened.m_path = path;
    try {
        auto file = std::make_shared<const RegularFile>(path);
        char mark[3];
        const std::string_view start(mark, file->readAt(0, mark, sizeof mark));
        // Getting more bytes than the size claims, such as 3 from a file of size 0, shows that the
        // size cannot be relied on to find the end.
        if (start.size() > file->stampAtOpening().size)
            file->fail(noSizeReason);
        if (startsWith(start, "\xFF\xFE") || startsWith(start, "\xFE\xFF")) {
            opened.m_text = TextLines::fromBytes(readWholeFile(*file)).m_text;
        } else {
            if (startsWith(start, utf8Mark))
                opened.m_begin = utf8Mark.size();
            opened.m_file = std::move(file);
        }
    } catch (const std::bad_alloc&) {
        opened.failForLackOfMemory();
    } catch (const std::length_error&) {
        // A string asked for more than its largest possible size throws this instead of bad_alloc;
        // for the user both mean too little memory.
        opened.failForLackOfMemory();
    }
    lines = std::move(opened);
}

} // namespace touchstone
