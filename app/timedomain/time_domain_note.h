#pragma once

#include "app/timedomain/time_domain_line.h"

#include <QString>

#include <vector>

namespace app {

// A length or time across with three significant digits in a unit that
// suits it: "9.94 cm", "2.47 m", "3.30 km", "812 ft", "1.23 µs".
QString acrossAmount(double value, TimeDomainAcross across, char decimalSeparator);

// The window as the note names it: "rectangular", "Hann", "Kaiser β 6".
QString windowTitle(const rf::TimeDomainWindow& window, char decimalSeparator);

// The note line of the time-domain view: "Resolution 2.47 m, range 494 m,
// window Kaiser β 6"; curves that differ give the lowest and highest
// ("Resolution 2.47 ... 4.95 m"). Only transformed lines count; empty
// without one.
QString timeDomainNote(const std::vector<const TimeDomainLine*>& lines, TimeDomainAcross across,
                       const rf::TimeDomainWindow& window, char decimalSeparator);

} // namespace app
