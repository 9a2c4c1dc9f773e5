#pragma once

#include <cmath>
#include <complex>
#include <optional>

namespace rf {

inline bool isFinite(std::complex<double> z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// numerator / denominator, or none where the denominator vanishes or a value
// is not finite: such a point is left out rather than shown as a wild value.
inline std::optional<std::complex<double>> quotient(std::complex<double> numerator, std::complex<double> denominator)
{
    if (denominator == 0.0 || !isFinite(numerator) || !isFinite(denominator))
        return std::nullopt;
    const std::complex<double> result = numerator / denominator;
    if (!isFinite(result))
        return std::nullopt;
    return result;
}

} // namespace rf
