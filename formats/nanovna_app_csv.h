#pragma once

#include "table_layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace formats {

// NanoVNA-App's CSV: no header, each row the frequency in hertz (padded with
// blanks) and re;im of S11, then of S21, S12 and S22, separated by ";"; the
// layout reads S11. None when `firstLine`, the file's first line
// `lineNumber`, is no such row.
std::optional<TableLayout> nanoVnaAppCsvLayout(std::string_view firstLine, std::size_t lineNumber);

// Whether the row holds S22 too, in its last two columns.
bool nanoVnaAppRowHoldsS22(std::string_view firstLine);

// The layout of S22 in such a row, from that of S11.
TableLayout nanoVnaAppS22Layout(const TableLayout& s11);

} // namespace formats
