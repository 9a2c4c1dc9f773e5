#include "rf/impedance.h"

#include "rf/complex_quotient.h"

#include <cmath>

namespace rf {

std::optional<std::complex<double>> impedanceFromReflection(std::complex<double> gamma, double reference)
{
    // R0 (1 + G)(1 - G*) / |1 - G|^2 written out: a view switch works this
    // out for millions of points, and the library's complex division is a
    // call with scaling for extremes. Those extremes (a denominator that
    // underflows, a result that overflows) take the library's way still.
    const double re = gamma.real();
    const double im = gamma.imag();
    const double below = 1.0 - re;
    const double denominator = below * below + im * im;
    const double resistance = reference * ((1.0 + re) * below - im * im) / denominator;
    const double reactance = reference * (2.0 * im) / denominator;
    if (std::isnormal(denominator) && std::isfinite(resistance) && std::isfinite(reactance))
        return std::complex<double>(resistance, reactance);
    return quotient(reference * (1.0 + gamma), 1.0 - gamma);
}

std::optional<std::complex<double>> reflectionFromImpedance(std::complex<double> impedance, double system)
{
    return quotient(impedance - system, impedance + system);
}

std::optional<std::complex<double>> rereferenced(std::complex<double> gamma, double from, double to)
{
    if (from == to)
        return gamma;
    const std::optional<std::complex<double>> impedance = impedanceFromReflection(gamma, from);
    if (!impedance)
        return std::nullopt;
    return reflectionFromImpedance(*impedance, to);
}

std::optional<std::string> systemImpedanceProblem(double ohms)
{
    if (!std::isfinite(ohms) || ohms <= 0.0)
        return std::string("the system impedance must be a number of ohms above 0");
    return std::nullopt;
}

} // namespace rf
