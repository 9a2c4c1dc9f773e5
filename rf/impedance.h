#pragma once

#include <complex>
#include <optional>
#include <string>

namespace rf {

// Impedances are in ohms; reference and system impedances are real.
// Each function gives none where a denominator vanishes or a value is not
// finite: the point is to be left out.

// The impedance of a port whose reflection coefficient against `reference`
// is `gamma`: R0 (1 + G) / (1 - G). None at G = 1 (an open).
std::optional<std::complex<double>> impedanceFromReflection(std::complex<double> gamma, double reference);

// The reflection coefficient of `impedance` against the system impedance
// `system`: (Z - Rs) / (Z + Rs). None at Z = -Rs.
std::optional<std::complex<double>> reflectionFromImpedance(std::complex<double> impedance, double system);

// `gamma`, a reflection against `from` ohms, taken against `to` ohms
// instead; `gamma` itself, digit for digit, when the two are equal. None
// where the impedance has no reflection against `to` (an open, Z = -to).
std::optional<std::complex<double>> rereferenced(std::complex<double> gamma, double from, double to);

// Why `ohms` cannot be a system impedance (it must be a finite number above
// zero), as a lower-case clause without a final stop; none when it can.
std::optional<std::string> systemImpedanceProblem(double ohms);

} // namespace rf
