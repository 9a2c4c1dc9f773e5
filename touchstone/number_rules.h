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

// A number as typed on a command line or in a line description, by one rule
// for every option: blanks (spaces, tabs) around it are dropped, then it
// reads as a field of a file with "." as the decimal point, so a value too
// small for a double is 0, and neither hexadecimal, a thousands separator
// nor a blank inside is a number.
NumberStatus parseTypedNumber(std::string_view text, double& value);

// True when every plain number (below) reads under `format` as it reads with
// "." and no thousands separator; false for odd separators such as "e" or "-".
bool plainNumbersReadAsIs(const NumberFormat& format);

// Reads the plain number "[-]digits[.digits][(e|E)[sign]digits]" at the start
// of [begin, end) and returns where it stops, or nullptr when the text does not
// start with one (or it is out of range or over 255 characters). What follows
// is not looked at: the caller decides whether the field ends there. Where
// plainNumbersReadAsIs(format) holds, a whole field read this way gives what
// parseNumber gives; it is the reader's fast path.
const char* readPlainNumber(const char* begin, const char* end, double& value);

} // namespace touchstone
