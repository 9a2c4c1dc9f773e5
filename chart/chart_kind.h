#pragma once

namespace chart {

// What the plotting area shows. Cartesian: two independent axes with ticks.
// Smith: the plane of a complex reflection coefficient (x real part, y
// imaginary part) at equal scale both ways, with its own labelled grid.
enum class ChartKind { Cartesian, Smith };

} // namespace chart
