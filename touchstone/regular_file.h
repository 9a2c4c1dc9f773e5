#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace touchstone {

// What tells one state of a file's content from another without reading it.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0; // in the platform's own units

    bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// An open regular file, read at given offsets so that several readers of the
// same file never disturb each other. The only file with platform calls.
class RegularFile {
public:
    // Never blocks: a pipe, a device or a folder is refused before any read.
    // Throws touchstone::Error ("Unable to open file \"<path>\": <reason>").
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const FileStamp& stampAtOpening() const { return m_stampAtOpening; }
    FileStamp currentStamp() const;

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) const;

    // Throws touchstone::Error naming the file with `reason`.
    [[noreturn]] void fail(const std::string& reason) const;

private:
    [[noreturn]] void failWithSystemReason() const;

    std::filesystem::path m_path;
    std::intptr_t m_handle;
    FileStamp m_stampAtOpening;
};

} // namespace touchstone
