#pragma once

#include <complex>

namespace rf::testing {

using Complex = std::complex<double>;

constexpr double speedOfLight = 299792458.0;

// Metres of a line that hold `fraction` of a wavelength at `frequency` MHz.
inline double wavelengths(double fraction, double velocityFactor, double frequency)
{
    return fraction * velocityFactor * speedOfLight / (frequency * 1e6);
}

// Two impedances compared as reflection coefficients against `reference`:
// one tolerance then serves loads from a short to an open.
inline double reflectionDistance(Complex a, Complex b, double reference)
{
    return std::abs((a - reference) / (a + reference) - (b - reference) / (b + reference));
}

} // namespace rf::testing
