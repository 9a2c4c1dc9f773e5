#pragma once

#include <string_view>

namespace touchstone {

// The user's separators, one character each, as the reader and the read-out use them.
struct NumberFormat {
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

// Reduces the locale's separator strings (UTF-8) to one ASCII character each:
// leading blanks and typographic spaces are skipped, a few non-ASCII separators
// are mapped to their ASCII look-alike, anything else falls back to "." and ",".
NumberFormat numberFormatFromLocale(std::string_view decimalSeparator,
                                    std::string_view thousandsSeparator);

} // namespace touchstone
