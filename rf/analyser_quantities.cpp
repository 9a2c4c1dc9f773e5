#include "rf/analyser_quantities.h"

#include "rf/impedance.h"

#include <cmath>

namespace rf {

namespace {

constexpr double twoPi = 2.0 * 3.14159265358979323846;

// Adding 0 turns a -0 into 0.
std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value + 0.0) : std::nullopt;
}

// (R^2 + X^2) / divisor as |Z| (|Z| / divisor), which stays finite where
// the square alone would overflow.
std::optional<double> squaredOver(std::complex<double> z, double divisor)
{
    if (divisor == 0.0)
        return std::nullopt;
    const double magnitude = std::hypot(z.real(), z.imag());
    return finite(magnitude * (magnitude / divisor));
}

// At an infinite frequency every element would read 0, which no point of a
// sweep stands for.
bool isFrequency(double frequency)
{
    return frequency > 0.0 && std::isfinite(frequency);
}

std::optional<double> inductance(std::optional<double> reactance, double frequency)
{
    if (!reactance || !(*reactance > 0.0) || !isFrequency(frequency))
        return std::nullopt;
    // X / (2 pi f) henries with f in hertz is X / (2 pi f) microhenries with
    // f in MHz.
    return finite(*reactance / (twoPi * frequency));
}

std::optional<double> capacitance(std::optional<double> reactance, double frequency)
{
    if (!reactance || !(*reactance < 0.0) || !isFrequency(frequency))
        return std::nullopt;
    // -1 / (2 pi f X) farads, f in hertz: 1e6 / (2 pi f X) picofarads, f in MHz.
    return finite(-1e6 / (twoPi * frequency * *reactance));
}

std::optional<double> seriesReactance(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    return z ? finite(z->imag()) : std::nullopt;
}

double squaredMagnitude(std::complex<double> gamma)
{
    return gamma.real() * gamma.real() + gamma.imag() * gamma.imag();
}

} // namespace

std::optional<double> qualityFactor(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    if (!z || !(z->real() > 0.0))
        return std::nullopt;
    return finite(std::abs(z->imag()) / z->real());
}

std::optional<double> parallelResistance(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    return z ? squaredOver(*z, z->real()) : std::nullopt;
}

std::optional<double> parallelReactance(std::complex<double> gamma, double referenceResistance)
{
    const auto z = impedanceFromReflection(gamma, referenceResistance);
    return z ? squaredOver(*z, z->imag()) : std::nullopt;
}

std::optional<double> seriesInductance(std::complex<double> gamma, double referenceResistance, double frequency)
{
    return inductance(seriesReactance(gamma, referenceResistance), frequency);
}

std::optional<double> seriesCapacitance(std::complex<double> gamma, double referenceResistance, double frequency)
{
    return capacitance(seriesReactance(gamma, referenceResistance), frequency);
}

std::optional<double> parallelInductance(std::complex<double> gamma, double referenceResistance, double frequency)
{
    return inductance(parallelReactance(gamma, referenceResistance), frequency);
}

std::optional<double> parallelCapacitance(std::complex<double> gamma, double referenceResistance, double frequency)
{
    return capacitance(parallelReactance(gamma, referenceResistance), frequency);
}

std::optional<double> reflectionMagnitude(std::complex<double> gamma)
{
    return finite(std::hypot(gamma.real(), gamma.imag()));
}

std::optional<double> mismatchLoss(std::complex<double> gamma)
{
    const double squared = squaredMagnitude(gamma);
    if (!(squared < 1.0))
        return std::nullopt;
    // log1p keeps the digits of a good match, where 1 - |gamma|^2 is nearly 1.
    return finite(-10.0 * std::log1p(-squared) / std::log(10.0));
}

std::optional<double> reflectedPowerPercent(std::complex<double> gamma)
{
    return finite(100.0 * squaredMagnitude(gamma));
}

} // namespace rf
