/*
 * Writes a value with an SI prefix by rounding it, choosing a power of ten that is a multiple of
 * three, and formatting what is left. For 3.3e-10 to three digits the exponent is -10, the step
 * -12 and the mantissa 330, with no decimals, so "330 p" and the unit.
 */
#include "app/common/si_text.h"

#include "app/common/fixed_decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// From 1e-15 to 1e12, three decades a step.
constexpr std::array<const char*, 10> prefixes = {"f", "p", "n", "\u00b5", "m", "", "k", "M", "G", "T"};
constexpr int lowestExponent = -15;

} // namespace

QString siText(double value, const QString& unit, int significant, char decimalSeparator)
{
    // Rounded first, so that 999.6 pF to three digits becomes 1 nF and not
    // 1000 pF.
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.*e", std::max(0, significant - 1), value);
    const double rounded = std::strtod(digits, nullptr);
    const int exponent = int(std::floor(std::log10(rounded)));
    // Rounded down, also below zero. Beyond the table the last prefix stays, so 2e15 becomes 2000
    // T.
    const int step = std::clamp(int(std::floor(exponent / 3.0)) * 3, lowestExponent,
                                lowestExponent + 3 * (int(prefixes.size()) - 1));
    const double mantissa = rounded / std::pow(10.0, step);
    const int decimals = std::max(0, significant - 1 - (exponent - step));
    QString text = QString::fromStdString(formatFixed(mantissa, decimals, decimalSeparator));
    // Without decimals the zeros count: 330 must not become 33.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(decimalSeparator)))
            text.chop(1);
    }
    return text + QLatin1Char(' ') + QString::fromUtf8(prefixes[std::size_t((step - lowestExponent) / 3)]) + unit;
}

} // namespace app
