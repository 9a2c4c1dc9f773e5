#pragma once

#include <complex>

namespace formats {

// S11 of R + jX against `reference` ohms, written out: std::complex's
// division guards against overflow at a cost that doubles a table's reading
// time, and analysers' impedances are far from overflowing.
inline std::complex<double> reflectionOfImpedance(double resistance, double reactance, double reference)
{
    const double sum = resistance + reference;
    const double denominator = sum * sum + reactance * reactance;
    return {((resistance - reference) * sum + reactance * reactance) / denominator,
            2.0 * reference * reactance / denominator};
}

} // namespace formats
