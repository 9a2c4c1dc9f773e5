/*
 * Turns a measured sweep into the equally spaced reflection values a time-domain transform takes,
 * or throws a TimeDomainError that says why it cannot. The points are ordered by frequency and
 * checked first, because the step arithmetic that follows divides by the mean step and relies on
 * finite, distinct frequencies. How far the steps stray from that mean, and how near 0 Hz the
 * sweep starts, then decide between the points as they are and values interpolated onto a new
 * grid.
 */
#include "rf/time_domain_grid.h"

#include "rf/complex_quotient.h"
#include "rf/frequency_order.h"
#include "rf/reflection_interpolation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace rf {

namespace {

using touchstone::ReflectionPoint;

constexpr std::size_t fewestPoints = 3;
// Relative to the mean step: with 0.5 MHz steps, a step may be off by 0.5 Hz and still count as
// equal.
constexpr double equalSteps = 1e-6;
// With a mean step of 0.5 MHz this admits steps from 0.495 to 0.505 MHz.
constexpr double nearlyEqualSteps = 1e-2;
constexpr double nearDcSteps = 2.0;

// Gives the shortest digits that read back as the same double, whatever the locale. They take at
// most 24 characters, so the buffer holds them and the error code needs no check.
std::string megahertz(double value)
{
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr) + " MHz";
}

using Order = FrequencyOrder<const ReflectionPoint*>;

// The first rank above 0 Hz, after checking what every transform needs.
std::size_t checkPoints(const Order& sorted)
{
    std::size_t counted = 0;
    for (std::size_t rank = 0; rank < sorted.size(); ++rank) {
        const ReflectionPoint& point = sorted[rank];
        if (!std::isfinite(point.frequency))
            throw TimeDomainError("a time-domain transform needs finite frequencies; this sweep has one at "
                                  + megahertz(point.frequency));
        if (point.frequency < 0.0)
            throw TimeDomainError("a time-domain transform needs frequencies of 0 Hz or more; this sweep has one at "
                                  + megahertz(point.frequency));
        // Equal frequencies are neighbours in sorted order, so comparing with the rank before
        // finds every duplicate.
        if (rank > 0 && sorted.frequency(rank - 1) == point.frequency)
            throw TimeDomainError("the sweep has two points at " + megahertz(point.frequency)
                                  + "; a time-domain transform needs each frequency once");
        if (!isFinite(point.gamma))
            throw TimeDomainError("the reflection at " + megahertz(point.frequency) + " is not a finite number");
        ++counted;
    }
    if (counted < fewestPoints)
        throw TimeDomainError("a time-domain transform needs at least 3 points; this sweep has "
                              + std::to_string(counted));
    // Duplicates were refused above, so only rank 0 can be at 0 Hz; -0.0 compares equal and is
    // taken as 0 Hz too.
    return !sorted.empty() && sorted.frequency(0) == 0.0 ? 1 : 0;
}

// Needs a rank of at least 1, as it reads the rank below.
double stepAbove(const Order& sorted, std::size_t rank)
{
    return sorted.frequency(rank) - sorted.frequency(rank - 1);
}

// How far the steps of [first, size) stray from their mean, relative to it;
// throws when they stray too far.
double stepSpread(const Order& sorted, std::size_t first, double meanStep)
{
    double spread = 0.0;
    std::size_t narrowest = first + 1;
    std::size_t widest = first + 1;
    for (std::size_t rank = first + 1; rank < sorted.size(); ++rank) {
        const double step = stepAbove(sorted, rank);
        // Points at 1, 2 and 3.3 MHz have steps of 1 and 1.3 around a mean of 1.15: a spread of
        // 0.13, which is refused.
        spread = std::max(spread, std::abs(step - meanStep) / meanStep);
        // Strict comparisons keep the first of equal steps, so the message names the lowest place
        // in the sweep.
        if (step < stepAbove(sorted, narrowest))
            narrowest = rank;
        if (step > stepAbove(sorted, widest))
            widest = rank;
    }
    if (spread <= nearlyEqualSteps)
        return spread;
    const auto described = [&](std::size_t rank) {
        return megahertz(stepAbove(sorted, rank)) + " above " + megahertz(sorted.frequency(rank - 1));
    };
    throw TimeDomainError("a time-domain transform needs a sweep in equal frequency steps; this one steps "
                          + described(narrowest) + " and " + described(widest));
}

std::complex<double> readAt(const ReflectionInterpolation& interpolation, double frequency)
{
    const std::optional<std::complex<double>> value = interpolation.at(frequency);
    if (!value || !isFinite(*value))
        throw TimeDomainError("the reflection at " + megahertz(frequency) + " is not a finite number");
    return *value;
}

} // namespace

TransformGrid transformGrid(const touchstone::SweepPoints& points, TimeDomainMode mode)
{
    const Order sorted(points.data(), points.size());
    const std::size_t first = checkPoints(sorted);
    const std::size_t count = sorted.size() - first;
    const double lowest = sorted.frequency(first);
    const double highest = sorted.frequency(sorted.size() - 1);
    // Taken from `first` on, so the gap between a point at 0 Hz and the next one does not enter
    // the mean.
    const double meanStep = (highest - lowest) / double(count - 1);
    const double spread = stepSpread(sorted, first, meanStep);
    const bool equal = spread <= equalSteps;

    // The small factor keeps rounding from refusing a sweep that starts exactly 2 steps above 0
    // Hz, such as 1 MHz with 0.5 MHz steps.
    const bool nearDc = lowest <= nearDcSteps * meanStep * (1.0 + equalSteps);
    if (mode == TimeDomainMode::LowPass && !nearDc)
        throw TimeDomainError("a low-pass transform needs a sweep from near 0 Hz (at most 2 steps above it); this one "
                              "starts at "
                              + megahertz(lowest) + ", " + megahertz(meanStep) + " steps: band-pass takes it");
    // Automatic and low-pass can share `nearDc`, since low-pass has already thrown where it is
    // false. The step, first frequency and resampled flag set here are band-pass's; low-pass
    // replaces them below.
    TransformGrid grid{mode == TimeDomainMode::BandPass ? false : nearDc, meanStep, lowest, {}, std::nullopt, !equal};
    if (grid.lowPass && first == 1)
        grid.dc = sorted[0].gamma.real();

    std::size_t size = count;
    if (grid.lowPass) {
        // From 1 to 10 MHz in 0.5 MHz steps the first point is two steps up, so the grid is not
        // harmonic: 10 / 1 gives 10 values, 1 MHz apart. From 0.2 to 10.2 MHz the mean step is the
        // larger divisor: 20.4 becomes 20 values, 0.51 MHz apart. The factor 1 + 1e-9 saves a
        // quotient that rounding left just under a whole number.
        const bool harmonic = equal && std::abs(lowest - meanStep) <= equalSteps * meanStep;
        // No grid point may fall below the sweep's first, where a marker
        // reads nothing; nor may the grid be denser than the sweep.
        if (!harmonic)
            size = std::size_t(std::floor(highest / std::max(lowest, meanStep) * (1.0 + 1e-9)));
        if (size < 2)
            throw TimeDomainError("a low-pass transform of this sweep would have 1 point above 0 Hz; it needs 2 "
                                  "at least");
        // Dividing the highest frequency by the size puts the last value on the sweep's last point
        // and the first value one step above 0 Hz.
        grid.step = highest / double(size);
        grid.first = grid.step;
        grid.resampled = !harmonic;
    }
    grid.values.reserve(size);
    if (!grid.resampled) {
        for (std::size_t rank = first; rank < sorted.size(); ++rank)
            grid.values.push_back(sorted[rank].gamma);
        return grid;
    }
    const ReflectionInterpolation interpolation(points);
    for (std::size_t i = 0; i < size; ++i) {
        // Rounding can carry an end of the grid just past the sweep, where there is nothing to
        // interpolate between.
        const double frequency = std::clamp(grid.first + double(i) * grid.step, lowest, highest);
        grid.values.push_back(readAt(interpolation, frequency));
    }
    return grid;
}

} // namespace rf
