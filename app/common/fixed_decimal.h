#pragma once

#include <string>

namespace app {

// `value` with `decimals` digits after the point, rounded from its exact
// binary value with halves away from zero (printf rounds such ties to even),
// no grouping, the given decimal separator, and no minus sign on a value that
// rounds to zero.
std::string formatFixed(double value, int decimals, char decimalSeparator);

} // namespace app
