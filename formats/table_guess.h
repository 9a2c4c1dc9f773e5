#pragma once

#include "table_layout.h"

#include <string>
#include <vector>

namespace formats {

// The columns a table's first lines suggest, for the user to confirm: a
// header's names (a frequency with its unit, R and X, re and im, SWR), else
// the frequency first with its unit from its size, then R and X, or SWR
// where a row has two columns. `lines` are the table's first lines that are
// not empty, comments left out.
TableLayout guessTableLayout(const std::vector<std::string>& lines);

} // namespace formats
