#include "app/common/fixed_decimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace app {

namespace {

// Enough fractional digits to write any double exactly: its binary fraction
// ends at 2^-1074 at the latest.
constexpr int exactDecimals = 1074;

// Adds one unit in the last place of a run of decimal digits (the point skipped).
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.')
            continue;
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string formatFixed(double value, int decimals, char decimalSeparator)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

    // 309 integer digits at most, the point and the exact fraction.
    std::array<char, 309 + 1 + exactDecimals + 1> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, exactDecimals);
    std::string exact(buffer.data(), result.ptr);

    const std::size_t point = exact.find('.');
    const std::size_t keep = decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point;
    const bool roundUp = exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    std::string digits = exact.substr(0, keep);
    if (roundUp)
        incrementDigits(digits);

    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    if (decimals > 0)
        digits[digits.find('.')] = decimalSeparator;
    return (std::signbit(value) && !isZero) ? "-" + digits : digits;
}

} // namespace app
