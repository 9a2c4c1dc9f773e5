#pragma once

#include "table_layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace formats {

// AntScope2's CSV: the header "#Frequency(MHz);R;X" (the unit Hz, kHz, MHz
// or GHz) as the file's first line `lineNumber`, then rows of f,R,X. None
// for another first line.
std::optional<TableLayout> antScopeCsvLayout(std::string_view firstLine, std::size_t lineNumber);

} // namespace formats
