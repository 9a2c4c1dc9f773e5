#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace touchstone {

class RegularFile;
struct ReadControl;

// A file's lines without their line ends. A file without a UTF-16 mark is
// not held in memory: each walk reads it again in chunks and finds the line
// ends as it goes, so neither the text nor its lines cost memory, and a file
// changed since it was opened is noticed rather than half read.
class TextLines {
public:
    // Applies the byte-order-mark and line-end rules to bytes in memory;
    // `path` tells where they came from (its extension gives the port count).
    static TextLines fromBytes(std::string bytes, std::filesystem::path path = {});

    // The file the lines are read from; empty for bytes of unknown origin.
    const std::filesystem::path& path() const { return m_path; }

    // For looking lines up; a reader walks them with LineWalker instead.
    // Looking them up in order walks the text once. Not for several threads
    // at once: these remember where the last look-up ended.
    std::size_t size() const;
    std::string operator[](std::size_t index) const;
    bool empty() const;

    // Bytes of text after a UTF-8 mark, and the first of them; to estimate
    // what a walk will give before walking.
    std::uint64_t byteCount() const;
    std::string head(std::size_t maxBytes) const;

    // Throws touchstone::Error naming the file as one that memory ran out for.
    [[noreturn]] void failForLackOfMemory() const;

    // Where the text starts and ends: offsets for walking parts of it.
    std::uint64_t beginOffset() const { return m_begin; }
    std::uint64_t endOffset() const { return m_begin + byteCount(); }
    // The first offset at or after `offset` where a line starts whatever came
    // before it: just after a run of line-end characters. A walk cut there
    // pairs CR LF and LF CR as a walk of the whole text does, because the
    // pairing inside a run depends on the run alone. endOffset() when no
    // such place follows.
    std::uint64_t lineStartAfterLineEnds(std::uint64_t offset) const;
    // Throws as a walk does when the file is no longer as it was opened.
    void failIfChanged() const;

private:
    friend class LineWalker;
    friend void readTextFile(const std::filesystem::path& path, TextLines& lines);

    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) const;

    std::filesystem::path m_path;
    std::shared_ptr<const RegularFile> m_file; // null when the text is held
    std::string m_text;
    std::size_t m_begin = 0; // after a UTF-8 mark

    static constexpr std::size_t notCounted = std::size_t(-1);
    mutable std::size_t m_lineCount = notCounted;
    // Where the line after the last one looked up starts.
    mutable std::size_t m_lookupIndex = 0;
    mutable std::uint64_t m_lookupOffset = 0; // from m_begin
    mutable char m_lookupPartner = 0;
};

// Where a walk stands between two lines, to go on from there.
struct LinePosition {
    std::uint64_t offset = 0;
    char pendingPartner = 0; // see LineWalker::m_pendingPartner
    std::size_t lineNumber = 0; // of the line before
};

// The room a walk reads its chunks into. Walks one after another on a
// thread share one, so that each does not ask the system for fresh pages.
struct ChunkRoom {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// Reads the lines of a TextLines in order. Throws touchstone::Error
// ("Unable to open file \"<path>\": <reason>") when the file cannot be read
// or has changed since it was opened.
class LineWalker {
public:
    static constexpr std::size_t defaultChunkSize = std::size_t(1) << 20;

    explicit LineWalker(const TextLines& lines, std::size_t chunkSize = defaultChunkSize);
    // A walk from `from` up to the offset `end`, where a line must start. It
    // checks the file's stamp only when `end` is the end of the text. With a
    // `room`, chunks are read into it rather than into the walk's own.
    LineWalker(const TextLines& lines, const LinePosition& from, std::uint64_t end,
               std::size_t chunkSize = defaultChunkSize, ChunkRoom* room = nullptr);

    // Counts the bytes read into `control` and throws ReadStopped once it
    // asks for a stop, at the next chunk read.
    void reportTo(ReadControl* control) { m_control = control; }

    // The next line, valid until the following call; false after the last.
    bool next(std::string_view& line) { return advance(line, false); }
    // The same, passing over empty lines (they are still counted).
    bool nextNonEmpty(std::string_view& line) { return advance(line, true); }
    // 1-based number of the line `next` gave last.
    std::size_t lineNumber() const { return m_lineNumber; }
    // Just after the line `next` gave last.
    LinePosition position() const { return {nextLineOffset(), m_pendingPartner, m_lineNumber}; }

private:
    friend class TextLines;
    // Goes on from a line start a walk reached before.
    void resume(const LinePosition& from);
    std::uint64_t nextLineOffset() const { return m_offset - m_chunkLength + m_position; }

    bool advance(std::string_view& line, bool skipEmpty);
    void skipLineEnds();
    bool nextChunk();
    std::size_t find(char wanted, std::size_t from) const;
    char* roomFor(std::size_t bytes);

    const TextLines& m_lines;
    const std::size_t m_chunkSize;
    ChunkRoom m_ownRoom;
    ChunkRoom* m_sharedRoom = nullptr;
    std::uint64_t m_offset;
    std::uint64_t m_end;
    ReadControl* m_control = nullptr;
    const char* m_chunk = nullptr;
    std::size_t m_chunkLength = 0;
    std::size_t m_position = 0;
    std::size_t m_nextCr = 0;
    std::size_t m_nextLf = 0;
    // The partner that would make a CR LF or LF CR pair with a line end
    // that closed the previous chunk.
    char m_pendingPartner = 0;
    std::string m_carry; // a line begun in an earlier chunk
    bool m_carrying = false;
    std::size_t m_lineNumber = 0;
};

// Opens the file and looks at its byte-order mark; a UTF-16 file is read and
// decoded at once. Throws touchstone::Error ("Unable to open file \"<path>\":
// <reason>") when it cannot be opened or read, or is not a regular file;
// `lines` is replaced only on success.
void readTextFile(const std::filesystem::path& path, TextLines& lines);

} // namespace touchstone
