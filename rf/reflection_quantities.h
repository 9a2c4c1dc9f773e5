#pragma once

#include <complex>
#include <optional>

// What a one-port measurement says, derived from its reflection coefficient
// gamma. Each answer is empty where no finite value exists, never a stand-in
// number; gamma with a not-a-number part gives no answer at all.
namespace rf {

// (1 + |gamma|) / (1 - |gamma|), as the reader computes it; empty for
// |gamma| >= 1. Values above 20 are returned: the VSWR rule is the reader's.
std::optional<double> vswr(std::complex<double> gamma);

// -20 log10 |gamma| in dB, positive for a better match; empty for gamma = 0.
std::optional<double> returnLoss(std::complex<double> gamma);

// The load's impedance as a series R + jX in ohms against the reference
// resistance (impedance.h), and its size; empty for gamma = 1 (an open).
// Outside the unit circle R is negative.
std::optional<double> resistance(std::complex<double> gamma, double referenceResistance);
std::optional<double> reactance(std::complex<double> gamma, double referenceResistance);
std::optional<double> impedanceMagnitude(std::complex<double> gamma, double referenceResistance);

// The angle of gamma in degrees, -180 < phase <= 180; empty for gamma = 0,
// which has no angle.
std::optional<double> phaseDegrees(std::complex<double> gamma);

} // namespace rf
