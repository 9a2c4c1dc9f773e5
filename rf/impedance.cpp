#include "rf/impedance.h"

#include "rf/complex_quotient.h"

#include <cmath>

namespace rf {

std::optional<std::complex<double>> impedanceFromReflection(std::complex<double> gamma, double reference)
{
    return quotient(reference * (1.0 + gamma), 1.0 - gamma);
}

std::optional<std::complex<double>> reflectionFromImpedance(std::complex<double> impedance, double system)
{
    return quotient(impedance - system, impedance + system);
}

std::optional<std::string> systemImpedanceProblem(double ohms)
{
    if (!std::isfinite(ohms) || ohms <= 0.0)
        return std::string("the system impedance must be a number of ohms above 0");
    return std::nullopt;
}

} // namespace rf
