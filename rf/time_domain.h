#pragma once

#include "rf/feedline.h"
#include "rf/time_domain_grid.h"
#include "rf/time_domain_window.h"
#include "touchstone/sweep.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rf {

// A one-port sweep over time, as a time-domain reflectometer would show it:
// where along the cable the reflections are, how large, and (low-pass) the
// impedance along it.
//
// Each call stands alone and shares nothing, so the curves of a view can be
// transformed side by side on helper threads, one curve per thread.

struct TimeDomainSettings {
    TimeDomainMode mode = TimeDomainMode::Automatic;
    TimeDomainWindow window;
};

// The samples run at equal steps of time over one period of the transform,
// 1 / (frequency step). The first eighth of them lies before the reference
// plane (time below zero): a reflection at the plane itself spreads there,
// and the step starts from it.
struct TimeDomain {
    bool lowPass = true;
    double frequencyStep = 0.0; // Hz between the grid's frequencies
    // Hz the transform saw: low-pass from 0 Hz to the top, band-pass from the
    // first frequency to the last.
    double span = 0.0;
    double timeStep = 0.0;  // s between samples
    double startTime = 0.0; // s, of sample 0
    // The reflection over time. Scaled for the window's gain, so that a full
    // reflection (an open at the end of a lossless line) reads about 1 at
    // its peak. Low-pass: signed, above zero for a higher impedance, below
    // for a lower. Band-pass: the size of the complex impulse, 0 or more.
    std::vector<double> impulse;
    // Low-pass only (empty in band-pass): the reflection seen so far, rho(t),
    // the running sum of the impulse at its own scale (it settles at S11 at
    // 0 Hz), and from it the impedance Z0 (1 + rho) / (1 - rho) in ohms, not
    // a number where rho = 1.
    std::vector<double> step;
    std::vector<double> impedance;
    // The sweep was read onto an equal grid first (see transformGrid).
    bool resampled = false;

    std::size_t size() const { return impulse.size(); }
    double time(std::size_t sample) const { return startTime + double(sample) * timeStep; }
};

// What band-pass has in place of the step and the impedance, for where they
// would show.
inline constexpr const char* bandPassHasNoStep =
    "step and impedance need a low-pass transform, of a sweep from near 0 Hz";

// The transform of `points` (MHz, S11 against `reference` ohms: hand it the
// sweep as the curve shows it, through its feedline and against the system
// impedance with that as `reference`). The spectrum is tapered by the
// window and padded with zeros to a power of 2 of at least 8 times its
// points before the inverse FFT; low-pass adds S11 at 0 Hz, extrapolated from
// the two lowest points as Re S11 = a + b f^2 (its imaginary part is 0
// there) unless the sweep has a point at 0 Hz, and mirrors the spectrum as
// its conjugate below 0 Hz for a real time signal. Throws TimeDomainError
// (see transformGrid) and std::bad_alloc.
TimeDomain timeDomain(const touchstone::SweepPoints& points, double reference,
                      const TimeDomainSettings& settings = {});

inline constexpr double defaultVelocityFactor = 0.66;

// The velocity factor distances are read with: the first feedline's (the
// one at the analyser), else the default.
double velocityFactorFor(const std::vector<Feedline>& lines);

// Why `velocityFactor` cannot be used (it must be above 0 and at most 1), as
// a lower-case clause without a final stop; none when it can.
std::optional<std::string> velocityFactorProblem(double velocityFactor);

// The way out to a reflection seen `seconds` after the start: c VF t / 2, in
// metres.
double oneWayDistance(double seconds, double velocityFactor);

// The smallest distance between two faults the transform tells apart,
// c VF / (2 span), and the farthest it sees before its period repeats,
// c VF / (2 frequency step); metres.
double distanceResolution(const TimeDomain& result, double velocityFactor);
double distanceRange(const TimeDomain& result, double velocityFactor);

} // namespace rf
