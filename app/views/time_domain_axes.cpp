/*
 * Names the time-domain view's axes and converts values between the units across. Each enum has
 * its own switches for keys, titles and read-out lines, and a key is turned back into a value by
 * trying the listed values in turn. Conversions pass through seconds: acrossValue goes from
 * seconds to a unit, and acrossValueIn first brings a value back to seconds. No function here
 * keeps state.
 */
#include "app/views/time_domain_axes.h"

#include "app/common/fixed_decimal.h"
#include "rf/feedline.h"

#include <array>

namespace app {

namespace {

constexpr double secondsPerNanosecond = 1e-9;

// What quantityFromKey searches: a quantity left out here would still have a key, but could not be
// found by it.
constexpr std::array<TimeDomainQuantity, 3> quantities = {TimeDomainQuantity::Impulse, TimeDomainQuantity::Step,
                                                          TimeDomainQuantity::Impedance};
constexpr std::array<TimeDomainAcross, 3> acrosses = {TimeDomainAcross::Metres, TimeDomainAcross::Feet,
                                                      TimeDomainAcross::Nanoseconds};

QString fixed(double value, int decimals, char decimalSeparator)
{
    return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
}

} // namespace

// Changing a key makes text that holds the old one unknown to quantityFromKey.
QString quantityKey(TimeDomainQuantity quantity)
{
    switch (quantity) {
    case TimeDomainQuantity::Impulse:
        return QStringLiteral("impulse");
    case TimeDomainQuantity::Step:
        return QStringLiteral("step");
    case TimeDomainQuantity::Impedance:
        return QStringLiteral("impedance");
    }
    return {};
}

// Compares with quantityKey's own results, so the two directions cannot drift apart. The match is
// exact: "step" is found, while "Step" or an unknown key gives nullopt.
std::optional<TimeDomainQuantity> quantityFromKey(const QString& key)
{
    for (const TimeDomainQuantity quantity : quantities) {
        if (quantityKey(quantity) == key)
            return quantity;
    }
    return std::nullopt;
}

QString acrossKey(TimeDomainAcross across)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        return QStringLiteral("m");
    case TimeDomainAcross::Feet:
        return QStringLiteral("ft");
    case TimeDomainAcross::Nanoseconds:
        return QStringLiteral("ns");
    }
    return {};
}

// Works as quantityFromKey does, case included: "m" gives metres, "M" nothing.
std::optional<TimeDomainAcross> acrossFromKey(const QString& key)
{
    for (const TimeDomainAcross across : acrosses) {
        if (acrossKey(across) == key)
            return across;
    }
    return std::nullopt;
}

QString quantityTitle(TimeDomainQuantity quantity)
{
    switch (quantity) {
    case TimeDomainQuantity::Impulse:
        return QStringLiteral("&Impulse");
    case TimeDomainQuantity::Step:
        return QStringLiteral("&Step");
    case TimeDomainQuantity::Impedance:
        // The mnemonic is the p, as Impulse already has the I; two equal mnemonics in one menu
        // would make the key ambiguous.
        return QStringLiteral("Im&pedance along the line");
    }
    return {};
}

QString acrossTitle(TimeDomainAcross across)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        return QStringLiteral("Distance in &metres");
    case TimeDomainAcross::Feet:
        return QStringLiteral("Distance in &feet");
    case TimeDomainAcross::Nanoseconds:
        return QStringLiteral("&Time in ns");
    }
    return {};
}

// Plain text without mnemonics, since an ampersand would only be a mark in a menu. The argument's
// type picks between this overload and the one for the value axis.
QString axisTitle(TimeDomainAcross across)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        return QStringLiteral("Distance (m)");
    case TimeDomainAcross::Feet:
        return QStringLiteral("Distance (ft)");
    case TimeDomainAcross::Nanoseconds:
        return QStringLiteral("Time (ns)");
    }
    return {};
}

QString axisTitle(TimeDomainQuantity quantity)
{
    switch (quantity) {
    case TimeDomainQuantity::Impulse:
        return QStringLiteral("Impulse");
    case TimeDomainQuantity::Step:
        return QStringLiteral("Step");
    case TimeDomainQuantity::Impedance:
        return QStringLiteral("Impedance (\u03a9)");
    }
    return {};
}

// Takes seconds, whatever the unit asked for. Feet are reached by way of metres, and nanoseconds
// ignore the velocity factor: 5e-9 s is 5 ns at any factor.
double acrossValue(double seconds, double velocityFactor, TimeDomainAcross across)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        return rf::oneWayDistance(seconds, velocityFactor);
    case TimeDomainAcross::Feet:
        return rf::oneWayDistance(seconds, velocityFactor) / rf::metresPerFoot;
    case TimeDomainAcross::Nanoseconds:
        return seconds / secondsPerNanosecond;
    }
    return seconds;
}

double acrossValueIn(double value, TimeDomainAcross from, TimeDomainAcross to, double velocityFactor)
{
    // Returns the value untouched, without the rounding a trip through seconds could add.
    if (from == to)
        return value;
    // The distance for one second serves as a speed, which holds because distance grows in
    // proportion to time. It must not be zero when converting from metres or feet, which divide by
    // it.
    const double metresPerSecond = rf::oneWayDistance(1.0, velocityFactor);
    // Starts as if the value were in nanoseconds and is replaced for the other two units. At 1e8
    // metres per second, 3 m becomes 3e-8 s, which is 30 ns.
    double seconds = value * secondsPerNanosecond;
    if (from == TimeDomainAcross::Metres)
        seconds = value / metresPerSecond;
    else if (from == TimeDomainAcross::Feet)
        seconds = value * rf::metresPerFoot / metresPerSecond;
    return acrossValue(seconds, velocityFactor, to);
}

QString acrossReadoutLine(TimeDomainAcross across, double value, char decimalSeparator)
{
    switch (across) {
    case TimeDomainAcross::Metres:
        return QStringLiteral("Avstand: %1 m").arg(fixed(value, 2, decimalSeparator));
    case TimeDomainAcross::Feet:
        return QStringLiteral("Avstand: %1 ft").arg(fixed(value, 2, decimalSeparator));
    case TimeDomainAcross::Nanoseconds:
        return QStringLiteral("Tid: %1 ns").arg(fixed(value, 2, decimalSeparator));
    }
    return {};
}

QString quantityReadoutLine(TimeDomainQuantity quantity, double value, char decimalSeparator)
{
    // The decimals follow the quantity: an impedance of 50 reads 50.00, a step of 0.25 reads
    // 0.250.
    const QString number = fixed(value, quantityDecimals(quantity), decimalSeparator);
    switch (quantity) {
    case TimeDomainQuantity::Impulse:
        return QStringLiteral("Impuls: %1").arg(number);
    case TimeDomainQuantity::Step:
        return QStringLiteral("Sprang: %1").arg(number);
    case TimeDomainQuantity::Impedance:
        return QStringLiteral("Impedans: %1 \u03a9").arg(number);
    }
    return {};
}

int quantityDecimals(TimeDomainQuantity quantity)
{
    // A quantity added later gets three decimals unless it is named here.
    return quantity == TimeDomainQuantity::Impedance ? 2 : 3;
}

} // namespace app
