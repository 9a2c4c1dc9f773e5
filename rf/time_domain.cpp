#include "rf/time_domain.h"

#include <unsupported/Eigen/FFT>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace rf {

namespace {

using touchstone::ReflectionPoint;
using Complex = std::complex<double>;

constexpr double speedOfLight = 299792458.0; // m/s
constexpr double hertzPerMegahertz = 1e6;
constexpr std::size_t padding = 8;
// The share of the period shown before time zero.
constexpr std::size_t beforeZeroShare = 8;

std::size_t paddedSize(std::size_t points)
{
    std::size_t size = 1;
    while (size < padding * points)
        size *= 2;
    return size;
}

// Low-pass: DC's value from the two lowest grid points, in size and angle:
// along a cable S11 turns by the same angle each step, which a fit of its
// real part cannot follow once the cable is a few metres long. The size is
// even in frequency, a + b f^2 through f and 2f; the angle straight through
// both. S11 at 0 Hz is real: the real part of what that gives. A point of
// no angle leaves the even fit of the real part.
double extrapolatedDc(const TransformGrid& grid)
{
    const Complex first = grid.values[0];
    const Complex second = grid.values[1];
    const double size = std::max(0.0, (4.0 * std::abs(first) - std::abs(second)) / 3.0);
    if (first == 0.0 || second == 0.0)
        return (4.0 * first.real() - second.real()) / 3.0;
    const double angle = std::arg(first) - std::arg(second * std::conj(first));
    return size * std::cos(angle);
}

// Sample `sample` of the result is entry (sample - size / 8) mod size of the
// transform's output: the first eighth is the end of the period, which is
// the time before zero.
std::size_t outputEntry(std::size_t sample, std::size_t size)
{
    return (sample + size - size / beforeZeroShare) % size;
}

void lowPass(const TransformGrid& grid, double reference, const TimeDomainWindow& window, TimeDomain& result)
{
    const std::size_t points = grid.values.size();
    const std::size_t size = paddedSize(points + 1);
    // 0 Hz and the grid's points at weights across -1 ... 1 that keep the
    // top one inside: the mirrored half below 0 Hz has the same weights.
    const double edge = double(points + 1);
    std::vector<Complex> spectrum(size / 2 + 1, 0.0);
    spectrum[0] = grid.dc ? *grid.dc : extrapolatedDc(grid);
    double gain = 1.0;
    for (std::size_t k = 1; k <= points; ++k) {
        const double weight = windowWeight(window, double(k) / edge);
        spectrum[k] = grid.values[k - 1] * weight;
        gain += 2.0 * weight;
    }
    // The real inverse takes the half spectrum and mirrors it as its
    // conjugate below 0 Hz itself.
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::Unscaled);
    std::vector<double> sum(size);
    fft.inv(sum.data(), spectrum.data(), Eigen::Index(size));

    result.impulse.resize(size);
    result.step.resize(size);
    result.impedance.resize(size);
    double seen = 0.0;
    for (std::size_t sample = 0; sample < size; ++sample) {
        const double value = sum[outputEntry(sample, size)];
        result.impulse[sample] = value / gain;
        seen += value / double(size);
        result.step[sample] = seen;
        const double impedance = reference * (1.0 + seen) / (1.0 - seen);
        result.impedance[sample] = std::isfinite(impedance) ? impedance : std::numeric_limits<double>::quiet_NaN();
    }
    result.span = double(points) * result.frequencyStep;
}

void bandPass(const TransformGrid& grid, const TimeDomainWindow& window, TimeDomain& result)
{
    const std::size_t points = grid.values.size();
    const std::size_t size = paddedSize(points);
    // The band's middle at x = 0, its end points just inside -1 and 1.
    const double middle = 0.5 * double(points - 1);
    const double edge = 0.5 * double(points + 1);
    std::vector<Complex> spectrum(size, 0.0);
    double gain = 0.0;
    for (std::size_t i = 0; i < points; ++i) {
        const double weight = windowWeight(window, (double(i) - middle) / edge);
        spectrum[i] = grid.values[i] * weight;
        gain += weight;
    }
    // Starting the band at the transform's bin 0 turns the impulse by a
    // phase only; its size is the same.
    Eigen::FFT<double> fft;
    fft.SetFlag(Eigen::FFT<double>::Unscaled);
    std::vector<Complex> impulse(size);
    fft.inv(impulse.data(), spectrum.data(), Eigen::Index(size));
    result.impulse.resize(size);
    for (std::size_t sample = 0; sample < size; ++sample)
        result.impulse[sample] = std::abs(impulse[outputEntry(sample, size)]) / gain;
    result.span = double(points - 1) * result.frequencyStep;
}

} // namespace

TimeDomain timeDomain(const touchstone::SweepPoints& points, double reference, const TimeDomainSettings& settings)
{
    const TransformGrid grid = transformGrid(points, settings.mode);
    TimeDomain result;
    result.lowPass = grid.lowPass;
    result.resampled = grid.resampled;
    result.frequencyStep = grid.step * hertzPerMegahertz;
    if (grid.lowPass)
        lowPass(grid, reference, settings.window, result);
    else
        bandPass(grid, settings.window, result);
    result.timeStep = 1.0 / (double(result.size()) * result.frequencyStep);
    result.startTime = -double(result.size() / beforeZeroShare) * result.timeStep;
    return result;
}

double velocityFactorFor(const std::vector<Feedline>& lines)
{
    return lines.empty() ? defaultVelocityFactor : lines.front().velocityFactor;
}

std::optional<std::string> velocityFactorProblem(double velocityFactor)
{
    if (!(velocityFactor > 0.0 && velocityFactor <= 1.0))
        return std::string("the velocity factor must be a number above 0 and at most 1");
    return std::nullopt;
}

double oneWayDistance(double seconds, double velocityFactor)
{
    return speedOfLight * velocityFactor * seconds / 2.0;
}

double distanceResolution(const TimeDomain& result, double velocityFactor)
{
    return speedOfLight * velocityFactor / (2.0 * result.span);
}

double distanceRange(const TimeDomain& result, double velocityFactor)
{
    return speedOfLight * velocityFactor / (2.0 * result.frequencyStep);
}

} // namespace rf
