/*
 * Turns the text of a number into a double under the user's separators, telling malformed text
 * from overflow. parseNumber() tries readPlainNumber() first where the format allows it; what that
 * does not read to the end goes through the full grammar, and a canonical copy goes to
 * std::from_chars. The value argument is written only when a number was read, so on failure
 * callers keep what they had. parseTypedNumber() puts typed text through the same rules with the
 * default separators.
 */
#include "number_rules.h"

#include "ascii_case.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>

namespace touchstone {

namespace {

// Also sizes the stack buffer in parseNumber(), so the length check there must come before the
// copying.
constexpr std::size_t maxFieldLength = 255;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

bool canAppearInNumber(char c)
{
    const char lower = asciiLower(c);
    return isDigit(c) || isSign(c) || lower == 'e' || lower == 'i' || lower == 'n' || lower == 'f' || lower == 'a';
}

// The parts of a field that passed the grammar, as offsets into the field.
struct NumberParts {
    bool negative = false;
    // A part that is missing has equal offsets: ".5" has the integer at 0 to 0 and the fraction at
    // 1 to 2.
    std::size_t integerBegin = 0, integerEnd = 0;
    std::size_t fractionBegin = 0, fractionEnd = 0;
    bool exponentNegative = false;
    std::size_t exponentBegin = 0, exponentEnd = 0;
};

// from_chars reports both overflow and underflow as out of range; the decimal
// exponent of the first significant digit tells them apart.
bool isTooLarge(std::string_view field, const NumberParts& parts)
{
    // Stops the sum below before a long run of exponent digits can overflow; the largest value it
    // can reach is 9999999.
    constexpr long exponentCap = 1000000;
    long leading = 0;
    std::size_t i = parts.integerBegin;
    while (i < parts.integerEnd && field[i] == '0')
        ++i;
    if (i < parts.integerEnd) {
        // The power of ten of the first significant digit: 3 for "1234", and -3 for "0.005" by the
        // branch below.
        leading = long(parts.integerEnd - i) - 1;
    } else {
        std::size_t j = parts.fractionBegin;
        while (j < parts.fractionEnd && field[j] == '0')
            ++j;
        leading = -long(j - parts.fractionBegin) - 1;
    }
    long exponent = 0;
    for (std::size_t k = parts.exponentBegin; k < parts.exponentEnd && exponent < exponentCap; ++k)
        exponent = exponent * 10 + (field[k] - '0');
    // Values out of range lie far from 1 on either side, so the sign is enough: "1e400" gives 400,
    // "0.001e-400" gives -403.
    return leading + (parts.exponentNegative ? -exponent : exponent) > 0;
}

} // namespace

// True when neither separator could be mistaken for part of a plain number. With "e" as the
// decimal separator the grammar reads "1e5" as 1.5, while the fast path would make it 100000, so
// the fast path must stay off.
bool plainNumbersReadAsIs(const NumberFormat& format)
{
    const char decimal = format.decimalSeparator;
    const char thousands = format.thousandsSeparator;
    const bool thousandsCanHide = thousands != decimal && thousands != '.' && canAppearInNumber(thousands);
    return !thousandsCanHide && !canAppearInNumber(decimal);
}

// Up to 19 digits whose value is at most 2^53 and a power of ten up to 22 are
// exact as doubles, so one correctly rounded multiplication or division gives
// the nearest double (Clinger's fast path); anything else goes to from_chars.
const char* readPlainNumber(const char* begin, const char* end, double& value)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int maxExactPower = 22;
    constexpr int maxMantissaDigits = 19;
    constexpr std::uint64_t maxExactMantissa = std::uint64_t(1) << 53;
    constexpr int exponentCap = 100000;

    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // With more than 19 digits this may wrap, which is defined for unsigned types; the digit count
    // then keeps the wrapped value from being used.
    std::uint64_t mantissa = 0;
    int digitCount = 0;
    int exponent = 0;
    for (; p < end && isDigit(*p); ++p, ++digitCount)
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    if (p < end && *p == '.') {
        // Each fraction digit lowers the exponent by one: "12.345" gives mantissa 12345 and
        // exponent -3.
        for (++p; p < end && isDigit(*p); ++p, ++digitCount, --exponent)
            mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    }
    // A leading "+", "inf" and "nan" end here as well, and parseNumber() then reads them by its
    // grammar.
    if (digitCount == 0)
        return nullptr;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool exponentNegative = p < end && *p == '-';
        if (p < end && isSign(*p))
            ++p;
        if (p == end || !isDigit(*p))
            return nullptr;
        int written = 0;
        // Capped at each step, so the int cannot overflow however many digits are written.
        for (; p < end && isDigit(*p); ++p)
            written = std::min(written * 10 + (*p - '0'), exponentCap);
        exponent += exponentNegative ? -written : written;
    }
    if (std::size_t(p - begin) > maxFieldLength)
        return nullptr;

    // Where FLT_EVAL_METHOD is not 0, intermediate results may be wider than double and be rounded
    // twice, so the shortcut is not taken.
    const bool exact = FLT_EVAL_METHOD == 0 && digitCount <= maxMantissaDigits && mantissa <= maxExactMantissa
        && exponent >= -maxExactPower && exponent <= maxExactPower;
    if (!exact) {
        double result = 0.0;
        const std::from_chars_result converted = std::from_chars(begin, p, result);
        // Out of range gives nullptr too, which leaves it to parseNumber() to tell overflow from
        // underflow.
        if (converted.ec != std::errc() || converted.ptr != p)
            return nullptr;
        value = result;
        return p;
    }
    // "12.345" becomes 12345 / 1000. Dividing by an exact power avoids a factor such as 0.001,
    // which a double cannot hold exactly.
    const double magnitude
        = exponent < 0 ? double(mantissa) / powersOfTen[-exponent] : double(mantissa) * powersOfTen[exponent];
    value = negative ? -magnitude : magnitude;
    return p;
}

NumberStatus parseNumber(std::string_view field, const NumberFormat& format, double& value)
{
    const std::size_t size = field.size();
    if (size == 0 || size > maxFieldLength)
        return NumberStatus::NotANumber;

    const char decimal = format.decimalSeparator;
    const char thousands = format.thousandsSeparator;
    // The grammar below rejects any other character by itself, so only these
    // need the search.
    if (thousands != decimal && thousands != '.' && canAppearInNumber(thousands)
        && field.find(thousands) != std::string_view::npos)
        return NumberStatus::NotANumber;

    // Most fields are plain numbers; the grammar below accepts each of them
    // with the same value.
    if (plainNumbersReadAsIs(format)) {
        const char* end = field.data() + size;
        double plain = 0.0;
        // Only a read up to the very end counts. With a decimal comma, "1,5" stops at the comma
        // and is left to the grammar, which reads 1.5.
        if (readPlainNumber(field.data(), end, plain) == end) {
            value = plain;
            return NumberStatus::Ok;
        }
    }

    NumberParts parts;
    std::size_t i = 0;
    if (isSign(field[0])) {
        parts.negative = field[0] == '-';
        ++i;
        if (i == size)
            return NumberStatus::NotANumber;
    }

    const std::string_view word = field.substr(i);
    if (equalsIgnoringCase(word, "inf")) {
        value = parts.negative ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
        return NumberStatus::Ok;
    }
    if (equalsIgnoringCase(word, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return NumberStatus::Ok;
    }

    parts.integerBegin = i;
    while (i < size && isDigit(field[i]))
        ++i;
    parts.integerEnd = i;
    parts.fractionBegin = parts.fractionEnd = i;
    // The point is accepted beside the user's own decimal separator, so "1.5" reads the same under
    // a decimal comma.
    if (i < size && (field[i] == '.' || field[i] == decimal)) {
        ++i;
        parts.fractionBegin = i;
        while (i < size && isDigit(field[i]))
            ++i;
        parts.fractionEnd = i;
    }
    parts.exponentBegin = parts.exponentEnd = i;
    if (i < size && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i == size)
            return NumberStatus::NotANumber;
        if (isSign(field[i])) {
            parts.exponentNegative = field[i] == '-';
            ++i;
        }
        parts.exponentBegin = i;
        while (i < size && isDigit(field[i]))
            ++i;
        parts.exponentEnd = i;
    }
    if (i != size)
        return NumberStatus::NotANumber;

    // A canonical copy for from_chars: digits where the field leaves them
    // out, "." as the point, no "+"; at most one character longer.
    char buffer[maxFieldLength + 2];
    // With a decimal comma, "+,5e+03" is copied as "0.5e03".
    char* out = buffer;
    if (parts.negative)
        *out++ = '-';
    if (parts.integerBegin == parts.integerEnd)
        *out++ = '0';
    for (std::size_t k = parts.integerBegin; k < parts.integerEnd; ++k)
        *out++ = field[k];
    if (parts.fractionBegin < parts.fractionEnd) {
        *out++ = '.';
        for (std::size_t k = parts.fractionBegin; k < parts.fractionEnd; ++k)
            *out++ = field[k];
    }
    if (parts.exponentBegin < parts.exponentEnd) {
        *out++ = 'e';
        if (parts.exponentNegative)
            *out++ = '-';
        for (std::size_t k = parts.exponentBegin; k < parts.exponentEnd; ++k)
            *out++ = field[k];
    }

    double result = 0.0;
    const std::from_chars_result converted = std::from_chars(buffer, out, result);
    // Overflow is reported without touching value, while a number too small for a double counts as
    // zero with its sign kept: "-1e-400" gives -0.0.
    if (converted.ec == std::errc::result_out_of_range) {
        if (isTooLarge(field, parts))
            return NumberStatus::Overflow;
        value = parts.negative ? -0.0 : 0.0;
        return NumberStatus::Ok;
    }
    if (converted.ec != std::errc() || converted.ptr != out)
        return NumberStatus::NotANumber;
    value = result;
    return NumberStatus::Ok;
}

// Blanks and tabs around the number are dropped, and the user's separators play no part: " 1.5 "
// is read, "1,5" is refused.
NumberStatus parseTypedNumber(std::string_view text, double& value)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return NumberStatus::NotANumber;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return parseNumber(text, NumberFormat{}, value);
}

} // namespace touchstone
