/*
 * Carries an impedance along a lossy feedline, one frequency at a time. LineSection::apply() takes
 * the fitted loss at the frequency, makes a propagation constant of it, takes the tanh over the
 * line's length and hands that to removeLine() or addLine(). An empty result at one stage ends the
 * chain.
 */
#include "rf/transmission_line.h"

#include "rf/complex_quotient.h"

#include <cmath>

namespace rf {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double speedOfLight = 299792458.0; // m/s
constexpr double hertzPerMegahertz = 1e6;
const double decibelsPerNeper = 20.0 * std::log10(std::exp(1.0));

// Through exp(-2|x|), which cannot overflow: a long lossy line gives t -> 1
// where sinh / cosh would give infinity over infinity.
std::complex<double> tanhOf(std::complex<double> z)
{
    // tanh is odd, so a negative real part is mirrored; exp(-2z) could otherwise overflow.
    if (z.real() < 0.0)
        return -tanhOf(-z);
    const std::complex<double> e = std::exp(-2.0 * z);
    return (1.0 - e) / (1.0 + e);
}

} // namespace

std::complex<double> propagationConstant(double loss, double velocityFactor, double frequency)
{
    const double alpha = loss / 100.0 / decibelsPerNeper;
    // At 100 MHz and a velocity factor of 1 this is about 2.096 radians per metre.
    const double beta = 2.0 * pi * frequency * hertzPerMegahertz / (velocityFactor * speedOfLight);
    return {alpha, beta};
}

std::optional<std::complex<double>> lineTanh(std::complex<double> gamma, double length)
{
    const std::complex<double> t = tanhOf(gamma * length);
    if (!isFinite(t))
        return std::nullopt;
    return t;
}

std::optional<std::complex<double>> removeLine(std::complex<double> nearEnd, double zc, std::complex<double> t)
{
    return quotient(zc * (nearEnd - zc * t), zc - nearEnd * t);
}

std::optional<std::complex<double>> addLine(std::complex<double> farEnd, double zc, std::complex<double> t)
{
    // With zc = 50, farEnd = 100 and t = 0.5 this is 50 * 125 / 100 = 62.5 ohms; removeLine()
    // takes 62.5 back to 100.
    return quotient(zc * (farEnd + zc * t), zc + farEnd * t);
}

LineSection::LineSection(const Feedline& line)
    : m_line(line)
    , m_loss(fitLoss(line.loss1, line.loss2))
{
}

std::optional<std::complex<double>> LineSection::apply(std::complex<double> impedance, double frequency) const
{
    const double loss = m_loss.at(frequency);
    // Written so that a not-a-number loss is refused along with a negative one.
    if (!(loss >= 0.0))
        return std::nullopt;
    const std::optional<std::complex<double>> t =
        lineTanh(propagationConstant(loss, m_line.velocityFactor, frequency), m_line.length);
    if (!t)
        return std::nullopt;
    if (m_line.direction == LineDirection::Remove)
        return removeLine(impedance, m_line.characteristicImpedance, *t);
    return addLine(impedance, m_line.characteristicImpedance, *t);
}

} // namespace rf
