/*
 * Puts the resolution, range and window of the time-domain lines into words for the note under the
 * chart. timeDomainNote() gathers the lowest and highest figures over the transformed lines,
 * range() joins each pair into one text, and acrossAmount() picks the unit and the digits. The
 * values come in the unit of the axis, so `across` must be the one the lines were worked out with.
 */
#include "app/timedomain/time_domain_note.h"

#include "app/common/fixed_decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

QString significant(double value, char decimalSeparator)
{
    // The power of ten decides the decimals: 2.47 has magnitude 0 and gets two, 24.7 gets one, 494
    // none. Below 0.1 the clamp holds them at three. Zero and negative values have no usable
    // logarithm and count as magnitude 0.
    const int magnitude = value > 0.0 ? int(std::floor(std::log10(value))) : 0;
    const int decimals = std::clamp(2 - magnitude, 0, 3);
    return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
}

QString range(double lowest, double highest, TimeDomainAcross across, char decimalSeparator)
{
    const QString low = acrossAmount(lowest, across, decimalSeparator);
    const QString high = acrossAmount(highest, across, decimalSeparator);
    // The texts are compared, not the numbers, so curves that differ by less than the digits shown
    // give a single amount.
    if (low == high)
        return low;
    // "2.47 ... 4.95 m" where both take the same unit.
    const QString lowNumber = low.section(QLatin1Char(' '), 0, 0);
    // Relies on acrossAmount() putting exactly one space between number and unit.
    const QString lowUnit = low.section(QLatin1Char(' '), 1);
    if (lowUnit == high.section(QLatin1Char(' '), 1))
        return QStringLiteral("%1 ... %2").arg(lowNumber, high);
    return QStringLiteral("%1 ... %2").arg(low, high);
}

} // namespace

QString acrossAmount(double value, TimeDomainAcross across, char decimalSeparator)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        // The unit is chosen before rounding: 0.0994 becomes 9.94 cm and 3300 becomes 3.30 km.
        if (value < 1.0)
            return significant(value * 100.0, decimalSeparator) + QStringLiteral(" cm");
        if (value >= 1000.0)
            return significant(value / 1000.0, decimalSeparator) + QStringLiteral(" km");
        return significant(value, decimalSeparator) + QStringLiteral(" m");
    case TimeDomainAcross::Feet:
        return significant(value, decimalSeparator) + QStringLiteral(" ft");
    case TimeDomainAcross::Nanoseconds:
        if (value >= 1000.0)
            return significant(value / 1000.0, decimalSeparator) + QStringLiteral(" \u00b5s");
        return significant(value, decimalSeparator) + QStringLiteral(" ns");
    }
    return {};
}

QString windowTitle(const rf::TimeDomainWindow& window, char decimalSeparator)
{
    switch (window.kind) {
    case rf::TimeDomainWindowKind::Rectangular:
        return QStringLiteral("rectangular");
    case rf::TimeDomainWindowKind::Hann:
        return QStringLiteral("Hann");
    case rf::TimeDomainWindowKind::Kaiser:
        break;
    }
    // The fewest decimals that show the beta as typed, up to two.
    QString beta = QString::fromStdString(formatFixed(window.beta, 2, decimalSeparator));
    // "6.00" loses its zeros and then the separator to become "6", and "2.50" becomes "2.5". The
    // test for the separator stops the loop there, so that a beta of 10 does not end as "1".
    while (beta.contains(QLatin1Char(decimalSeparator)) && (beta.endsWith(QLatin1Char('0')) ||
                                                             beta.endsWith(QLatin1Char(decimalSeparator))))
        beta.chop(1);
    return QStringLiteral("Kaiser \u03b2 %1").arg(beta);
}

QString timeDomainNote(const std::vector<const TimeDomainLine*>& lines, TimeDomainAcross across,
                       const rf::TimeDomainWindow& window, char decimalSeparator)
{
    constexpr double none = std::numeric_limits<double>::infinity();
    double lowestResolution = none;
    double highestResolution = -none;
    double lowestRange = none;
    double highestRange = -none;
    for (const TimeDomainLine* line : lines) {
        // Such a line still has its resolution and range at 0, which would pull the lowest figures
        // down.
        if (!line->transformed)
            continue;
        lowestResolution = std::min(lowestResolution, line->resolution);
        highestResolution = std::max(highestResolution, line->resolution);
        lowestRange = std::min(lowestRange, line->range);
        highestRange = std::max(highestRange, line->range);
    }
    // With no transformed line the lowest is still plus infinity and the highest minus infinity,
    // so the comparison fails and the note is empty.
    if (!(lowestResolution <= highestResolution))
        return {};
    return QStringLiteral("Resolution %1, range %2, window %3")
        .arg(range(lowestResolution, highestResolution, across, decimalSeparator),
             range(lowestRange, highestRange, across, decimalSeparator), windowTitle(window, decimalSeparator));
}

} // namespace app
