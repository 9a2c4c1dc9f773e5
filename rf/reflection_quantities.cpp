/*
 * Derives the figures of a one-port from a single reflection coefficient, with no state kept
 * between calls. VSWR comes from the touchstone helpers, the three impedance figures go through
 * impedanceFromReflection(), and return loss and phase are computed here. Results other than the
 * phase pass through finite(), which turns infinity and not-a-number into an empty optional.
 */
#include "rf/reflection_quantities.h"

#include "rf/impedance.h"

#include "touchstone/vswr_rule.h"

#include <cmath>

namespace rf {

namespace {

bool isNumber(std::complex<double> value)
{
    return !std::isnan(value.real()) && !std::isnan(value.imag());
}

// Adding 0 turns a -0 (a short's return loss, say) into 0.
std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value + 0.0) : std::nullopt;
}

} // namespace

std::optional<double> vswr(std::complex<double> gamma)
{
    const double magnitude = touchstone::reflectionMagnitude(gamma);
    // The negated comparison also refuses a not-a-number magnitude, which a plain >= 1.0 would let
    // through.
    if (!(magnitude < 1.0))
        return std::nullopt;
    return finite(touchstone::vswrOfMagnitude(magnitude));
}

std::optional<double> returnLoss(std::complex<double> gamma)
{
    if (!isNumber(gamma))
        return std::nullopt;
    // -10 log10 |gamma|^2 spares a square root per point; where the square
    // underflows or overflows, |gamma| itself.
    const double squared = gamma.real() * gamma.real() + gamma.imag() * gamma.imag();
    // A gamma of 0.1 squares to 0.01 and gives 20 dB here. A gamma of 1e-200 squares to 0, which
    // is not normal, and gives 4000 dB below; gamma = 0 gives infinity there, which finite()
    // empties.
    if (std::isnormal(squared))
        return finite(-10.0 * std::log10(squared));
    return finite(-20.0 * std::log10(std::abs(gamma)));
}

std::optional<double> resistance(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    return z ? finite(z->real()) : std::nullopt;
}

std::optional<double> reactance(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    return z ? finite(z->imag()) : std::nullopt;
}

std::optional<double> impedanceMagnitude(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    if (!z)
        return std::nullopt;
    const double squared = z->real() * z->real() + z->imag() * z->imag();
    return finite(std::isnormal(squared) ? std::sqrt(squared) : std::abs(*z));
}

std::optional<double> phaseDegrees(std::complex<double> gamma)
{
    if (!isNumber(gamma) || gamma == 0.0 || std::isinf(gamma.real()) || std::isinf(gamma.imag()))
        return std::nullopt;
    constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
    const double degrees = std::atan2(gamma.imag(), gamma.real()) * degreesPerRadian;
    // atan2 gives -180 for a negative real part with an imaginary part of -0; folding it onto 180
    // gives that direction one value.
    return degrees <= -180.0 ? 180.0 : degrees + 0.0;
}

} // namespace rf
