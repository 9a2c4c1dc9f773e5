#pragma once

#include "number_format.h"

#include <string_view>

namespace touchstone {

enum class NumberStatus {
    Ok,
    NotANumber,
    Overflow, // a number, but too large for a double
};

// Reads one field by the reader's number rules: "." and the user's decimal
// separator both act as the decimal point, the thousands separator rejects,
// "Inf"/"Nan" in any case, digits may be missing, and values too small for a
// double become 0. `value` is set only when the result is Ok.
NumberStatus parseNumber(std::string_view field, const NumberFormat& format, double& value);

} // namespace touchstone
