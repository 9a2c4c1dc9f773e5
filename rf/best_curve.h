#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace rf {

// The curve to mark as best in a marker's or a band's row of a table: the
// lowest VSWR, of equal ones the first curve. `vswrs` holds one entry per
// curve in the table's order, none (or not a number) where the curve has no
// value there. None when no curve has one.
std::optional<std::size_t> bestCurve(const std::vector<std::optional<double>>& vswrs);

} // namespace rf
