#pragma once

#include "chart/axis_range.h"

#include <QString>

#include <optional>

namespace app {

// An axis's range as typed into its "From" and "To" fields: with "." or the
// user's decimal sign, "From" below "To", and on a log axis above 0. When it
// is refused, `problem` says why as a sentence naming the axis by `axis`
// ("Frequency (MHz)"), and `badField` is 0 for "From", 1 for "To".
struct TypedRange {
    std::optional<chart::Interval> range;
    QString problem;
    int badField = 0;
};

TypedRange typedRange(const QString& axis, const QString& from, const QString& to, char decimalSeparator,
                      bool logAxis);

// A value as the fields show it: seven digits at most, the user's decimal
// sign.
QString rangeFieldText(double value, char decimalSeparator);

} // namespace app
