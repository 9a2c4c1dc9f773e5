#pragma once

#include "app/views/time_domain_axes.h"
#include "rf/time_domain_peaks.h"
#include "rf/time_domain_window.h"

namespace app {

// How the time-domain view works its lines out, as the user chose it.
struct TimeDomainChoice {
    TimeDomainAxes axes;
    rf::TimeDomainWindow window;
    // The faults are the peaks of |impulse| at or above this.
    double faultThreshold = rf::defaultPeakThreshold;
};

inline constexpr double lowestFaultThreshold = 0.01;
inline constexpr double highestFaultThreshold = 1.0;

} // namespace app
