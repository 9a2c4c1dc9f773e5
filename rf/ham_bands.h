#pragma once

#include <array>
#include <utility>

namespace rf {

// The nine HF amateur bands: the chart marks them and the key figures are
// given per band. Lower and upper edge in hertz.
inline constexpr std::array<std::pair<double, double>, 9> HamBands = {{
    {3500000.0, 3900000.0},
    {5250000.0, 5410000.0},
    {7000000.0, 7200000.0},
    {10100000.0, 10150000.0},
    {14000000.0, 14350000.0},
    {18068000.0, 18168000.0},
    {21000000.0, 21450000.0},
    {24890000.0, 24990000.0},
    {28000000.0, 29700000.0},
}};

} // namespace rf
