#pragma once

#include "file_format.h"
#include "table_layout.h"

#include "touchstone/text_lines.h"

#include <filesystem>
#include <optional>
#include <string>

namespace formats {

struct DetectedFormat {
    FileFormat format = FileFormat::Touchstone;
    // Where a known table layout keeps its columns.
    std::optional<TableLayout> layout;
    // 2 for a table of a two-port's S-parameters, S22 among them.
    int ports = 1;
    // Whether the name or the first lines name the format, rather than
    // leave it to a guess: a Touchstone file's extension or option line, a
    // known header or row, CITIFILE, NEC's own lines, JSON of measurements.
    bool told = false;
    // The first line that is not empty, for a table whose layout is not
    // known: the line its columns are remembered by. 0 for an empty file.
    std::size_t firstLineNumber = 0;
    std::string firstLine;
};

// What a file is, from its first lines that are not empty (and from its
// name where the content cannot tell): a ".sNp" or ".ts" file is always
// Touchstone, as is a file that starts as one ("!", "#", "[", or blank
// separated numbers); known layouts by their header or first row; a table
// without either is FileFormat::Table, whose columns the user must name.
DetectedFormat detectFormat(const touchstone::TextLines& lines);

// Whether the name alone makes a file Touchstone: ".sNp", ".ts".
bool hasTouchstoneName(const std::filesystem::path& path);

} // namespace formats
