#pragma once

#include "touchstone/sweep.h"

#include <complex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace rf {

enum class TimeDomainMode {
    // Low-pass for a sweep from near 0 Hz, else band-pass.
    Automatic,
    // The real reflection over time: impulse, step and the impedance along
    // the line. Needs a sweep from near 0 Hz.
    LowPass,
    // The size of the complex impulse only, for a sweep that starts far
    // from 0 Hz: where the faults are, not whether they are higher or lower.
    BandPass,
};

// Why a sweep cannot be transformed, for the user: a sentence without a
// final stop, such as "a time-domain transform needs at least 3 points;
// this sweep has 2".
class TimeDomainError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sweep on the equally spaced frequencies the transform takes.
struct TransformGrid {
    bool lowPass;
    // MHz. Low-pass: values[k] is at (k + 1) * step, 0 Hz left to `dc`.
    // Band-pass: values[i] is at first + i * step.
    double step;
    double first;
    std::vector<std::complex<double>> values;
    // Low-pass: the real part of the sweep's own point at 0 Hz, when it has
    // one; else the transform extrapolates it.
    std::optional<double> dc;
    // The values were read between the sweep's points, as markers read them.
    bool resampled;
};

// The rules, on the points in ascending frequency (those whose frequency is
// not a number left out; a point at 0 Hz serves only as low-pass's DC
// value and is not counted below):
// - at least 3 points, every frequency finite and not below 0 Hz, each
//   frequency once, every reflection finite;
// - equal steps within 1e-6 of the mean step are taken as they are; steps
//   within 1% of it are "nearly uniform" and read onto an equal grid; any
//   other sweep is refused as not uniform;
// - low-pass needs the first frequency at most 2 mean steps above 0 Hz. On a
//   harmonic grid (equal steps, first point one step above 0 Hz) the points
//   are taken as they are; else they are read onto the harmonic grid of the
//   most points that fits between the first and last frequency, no denser
//   than the sweep;
// - band-pass keeps the sweep's own span and number of points.
// Throws TimeDomainError.
TransformGrid transformGrid(const touchstone::SweepPoints& points, TimeDomainMode mode);

} // namespace rf
