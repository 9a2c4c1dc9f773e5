#pragma once

#include "table_layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace formats {

// vna/J's CSV (the miniVNA's): the header
// "Frequency(Hz),Return Loss(dB),Phase(deg),Rs,SWR,Xs,|Z|,Theta" as line
// `lineNumber`, then rows; R and X are read from the Rs and Xs columns,
// wherever they stand. None for another first line.
std::optional<TableLayout> vnaJCsvLayout(std::string_view firstLine, std::size_t lineNumber);

} // namespace formats
