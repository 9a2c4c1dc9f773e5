#pragma once

#include "rf/feedline.h"

#include <complex>
#include <optional>

namespace rf {

// The arithmetic of a line with a real characteristic impedance Zc, in
// steps. Impedances are in ohms. A result of none means a denominator
// vanished or a value was not finite: the point is to be left out.

// gamma = alpha + j beta per metre at `frequency` (MHz), for a matched loss
// of `loss` dB per 100 m: alpha = loss / 100 / (20 log10 e) nepers,
// beta = 2 pi f / (VF c) radians, f in hertz, c = 299792458 m/s.
std::complex<double> propagationConstant(double loss, double velocityFactor, double frequency);

// t = tanh(gamma L) for `length` metres.
std::optional<std::complex<double>> lineTanh(std::complex<double> gamma, double length);

// The impedance at the far end of a line whose near end shows `nearEnd`:
// ZL = Zc (Zin - Zc t) / (Zc - Zin t).
std::optional<std::complex<double>> removeLine(std::complex<double> nearEnd, double zc, std::complex<double> t);

// The impedance at the near end of a line ended in `farEnd`:
// Zin = Zc (ZL + Zc t) / (Zc + ZL t).
std::optional<std::complex<double>> addLine(std::complex<double> farEnd, double zc, std::complex<double> t);

// One feedline at any frequency, its loss model fitted once. The line must
// pass checkFeedline.
class LineSection {
public:
    explicit LineSection(const Feedline& line);

    // `impedance` with the line removed or added, as its direction says, at
    // `frequency` (MHz). None also where the fitted loss is below zero.
    std::optional<std::complex<double>> apply(std::complex<double> impedance, double frequency) const;

private:
    Feedline m_line;
    LossModel m_loss;
};

} // namespace rf
