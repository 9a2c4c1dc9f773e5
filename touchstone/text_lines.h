#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace touchstone {

// A file's lines without their line ends: one decoded UTF-8 text and the
// offsets where each line starts and ends, so a big file costs little more
// than its own size.
class TextLines {
public:
    TextLines() = default;

    // Applies the byte-order-mark and line-end rules to a file's raw bytes.
    static TextLines fromBytes(std::string bytes);

    std::size_t size() const { return m_starts.size(); }
    bool empty() const { return m_starts.empty(); }
    std::string_view operator[](std::size_t index) const
    {
        return std::string_view(m_text).substr(m_starts[index], m_ends[index] - m_starts[index]);
    }

private:
    std::string m_text;
    std::vector<std::size_t> m_starts;
    std::vector<std::size_t> m_ends;
};

// Reads the whole file into lines. Throws touchstone::Error
// ("Unable to open file \"<path>\": <reason>") when it cannot be opened or
// read; `lines` is replaced only after the whole file has been read.
void readTextFile(const std::filesystem::path& path, TextLines& lines);

} // namespace touchstone
