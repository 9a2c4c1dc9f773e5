#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rf {

// The taper over the sweep before the time-domain transform: it trades the
// sharpness of a peak for low side lobes beside it, which would otherwise
// show as faults that are not there.
enum class TimeDomainWindowKind {
    Rectangular, // sharpest peaks, side lobes at -13 dB
    Hann,
    Kaiser, // side lobes set by beta; 6 gives about -44 dB
};

struct TimeDomainWindow {
    TimeDomainWindowKind kind = TimeDomainWindowKind::Kaiser;
    double beta = 6.0; // Kaiser only
};

inline constexpr double largestKaiserBeta = 100.0;

// The window's weight at `x` across the band, -1 <= x <= 1, 1 at x = 0. The
// transform samples it so that the sweep's end points fall inside +-1 and
// keep a weight above zero. Kaiser: I0(beta sqrt(1 - x^2)) / I0(beta).
double windowWeight(const TimeDomainWindow& window, double x);

// "rect", "hann", "kaiser" (beta 6) or "kaiser:BETA", as the companion and
// sessions write it; BETA a number from 0 to largestKaiserBeta by the rule of
// every typed number (touchstone/number_rules.h). None for any other text.
std::optional<TimeDomainWindow> parseTimeDomainWindow(std::string_view text);

// The text parseTimeDomainWindow reads back: "kaiser:6", "hann", "rect".
std::string timeDomainWindowName(const TimeDomainWindow& window);

} // namespace rf
