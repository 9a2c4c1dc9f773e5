#pragma once

#include "rf/time_domain.h"

#include <QString>

#include <optional>

namespace app {

// What the time-domain view puts up: the reflection's impulse, its step
// (the reflection seen so far) or the impedance along the line.
enum class TimeDomainQuantity { Impulse, Step, Impedance };

// What it puts across: the distance out to a reflection, or the time it
// took to come back.
enum class TimeDomainAcross { Metres, Feet, Nanoseconds };

// The time-domain view's axes as the user chose them.
struct TimeDomainAxes {
    TimeDomainQuantity quantity = TimeDomainQuantity::Impulse;
    TimeDomainAcross across = TimeDomainAcross::Metres;
    // The distance of a curve without a feedline of its own is read with
    // this; a curve with one reads it with its line's.
    double velocityFactor = rf::defaultVelocityFactor;

    bool operator==(const TimeDomainAxes& other) const
    {
        return quantity == other.quantity && across == other.across && velocityFactor == other.velocityFactor;
    }
    bool operator!=(const TimeDomainAxes& other) const { return !(*this == other); }
};

// For sessions: "impulse", "step", "impedance"; "m", "ft", "ns".
QString quantityKey(TimeDomainQuantity quantity);
std::optional<TimeDomainQuantity> quantityFromKey(const QString& key);
QString acrossKey(TimeDomainAcross across);
std::optional<TimeDomainAcross> acrossFromKey(const QString& key);

// The menu's texts, with their mnemonics.
QString quantityTitle(TimeDomainQuantity quantity);
QString acrossTitle(TimeDomainAcross across);

// The axes' titles: "Distance (m)" across, "Impulse" up, and so on.
QString axisTitle(TimeDomainAcross across);
QString axisTitle(TimeDomainQuantity quantity);

// Where a sample `seconds` after the start lies across, for a curve read
// with `velocityFactor`.
double acrossValue(double seconds, double velocityFactor, TimeDomainAcross across);
// A place across in another unit: metres and feet exactly, time and
// distance by the view's own velocity factor.
double acrossValueIn(double value, TimeDomainAcross from, TimeDomainAcross to, double velocityFactor);

// The read-out's lines: "Avstand: 12.34 m" (or ft), "Tid: 12.34 ns"; and
// "Impuls: 0.123", "Sprang: 0.123", "Impedans: 50.00 Ω".
QString acrossReadoutLine(TimeDomainAcross across, double value, char decimalSeparator);
QString quantityReadoutLine(TimeDomainQuantity quantity, double value, char decimalSeparator);

// The decimals a value of `quantity` is shown with in the read-out and
// the tables.
int quantityDecimals(TimeDomainQuantity quantity);

} // namespace app
