#include "rf/standard_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace rf {

namespace {

// Two significant digits, as the series are written.
constexpr std::array<int, 12> e12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> e24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                     33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// digits * 10^exponent read from its decimal text: correctly rounded,
// where digits * pow(10, exponent) may be an ulp off.
double decimalValue(int digits, int exponent)
{
    const std::string text = std::to_string(digits) + 'e' + std::to_string(exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <std::size_t Size>
double nearestIn(const std::array<int, Size>& series, double value)
{
    // The decade by the logarithm, which may be one off at a power of ten:
    // the decades either side are tried as well.
    const int decade = int(std::floor(std::log10(value)));
    double best = 0.0;
    double bestDistance = INFINITY;
    for (int exponent = decade - 2; exponent <= decade; ++exponent) {
        for (const int digits : series) {
            const double candidate = decimalValue(digits, exponent);
            const double distance = std::abs(std::log(candidate / value));
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

MatchElement standardElement(const MatchElement& element, ESeries series)
{
    return {element.kind, nearestStandardValue(element.value, series)};
}

} // namespace

double nearestStandardValue(double value, ESeries series)
{
    return series == ESeries::E12 ? nearestIn(e12, value) : nearestIn(e24, value);
}

LNetwork withStandardValues(const LNetwork& network, ESeries series)
{
    LNetwork standard = network;
    standard.first = standardElement(network.first, series);
    if (network.second)
        standard.second = standardElement(*network.second, series);
    return standard;
}

} // namespace rf
