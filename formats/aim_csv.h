#pragma once

#include "table_layout.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace formats {

// The AIM4170 and AIM-UHF analysers' CSV: no header, each row nine numbers
// (MHz, SWR, Rs, Xs, |Z|, theta, rho, return loss, reflected power), of which
// Rs and Xs are read. None when `firstLine`, the file's first line
// `lineNumber`, is no such row.
std::optional<TableLayout> aimCsvLayout(std::string_view firstLine, std::size_t lineNumber);

} // namespace formats
