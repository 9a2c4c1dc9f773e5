#pragma once

#include <complex>
#include <optional>

// What an antenna analyser shows beside R and X, from the same reflection
// coefficient gamma against the same reference resistance (ohms) as
// resistance() and reactance() (reflection_quantities.h). Frequencies are in
// MHz. Each answer is empty where no finite value exists or the quantity
// does not apply, never a stand-in number.
namespace rf {

// |X| / R. Empty where R <= 0: a lossless load has no finite Q, and an
// active one (|gamma| > 1) none that means anything.
std::optional<double> qualityFactor(std::complex<double> gamma, double referenceResistance);

// The parallel equivalent of R + jX: Rp = (R^2 + X^2) / R and
// Xp = (R^2 + X^2) / X in ohms, of the sign of R and X. Empty where the
// divisor is 0: a pure reactance has no finite Rp, a pure resistance no
// finite Xp.
std::optional<double> parallelResistance(std::complex<double> gamma, double referenceResistance);
std::optional<double> parallelReactance(std::complex<double> gamma, double referenceResistance);

// The series element the reactance X looks like at `frequency`: an
// inductance X / (2 pi f) in microhenries where X > 0, a capacitance
// -1 / (2 pi f X) in picofarads where X < 0; the other is empty, as both are
// at X = 0 and at a frequency that is not a finite one above 0.
std::optional<double> seriesInductance(std::complex<double> gamma, double referenceResistance, double frequency);
std::optional<double> seriesCapacitance(std::complex<double> gamma, double referenceResistance, double frequency);

// The same from the parallel reactance Xp.
std::optional<double> parallelInductance(std::complex<double> gamma, double referenceResistance, double frequency);
std::optional<double> parallelCapacitance(std::complex<double> gamma, double referenceResistance, double frequency);

// |gamma|.
std::optional<double> reflectionMagnitude(std::complex<double> gamma);

// The power lost to the mismatch, -10 log10(1 - |gamma|^2) in dB, 0 for a
// match; empty for |gamma| >= 1, where nothing reaches the load.
std::optional<double> mismatchLoss(std::complex<double> gamma);

// The share of the power reflected, 100 |gamma|^2 in per cent; above 100
// for an active load.
std::optional<double> reflectedPowerPercent(std::complex<double> gamma);

} // namespace rf
