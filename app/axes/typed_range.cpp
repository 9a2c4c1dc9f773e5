/*
 * Turns the two typed texts of an axis into a range or a reason for refusing it, and formats
 * values for the same fields. The checks run from number to log limit to order, and the first that
 * fails decides the message and the field blamed.
 */
#include "app/axes/typed_range.h"

#include "app/feedline/typed_number.h"

namespace app {

TypedRange typedRange(const QString& axis, const QString& from, const QString& to, char decimalSeparator,
                      bool logAxis)
{
    TypedRange result;
    const std::optional<double> lo = typedNumber(from, decimalSeparator);
    const std::optional<double> hi = typedNumber(to, decimalSeparator);
    if (!lo || !hi) {
        // When neither text is a number, "From" is reported.
        result.badField = lo ? 1 : 0;
        const QString field = lo ? QStringLiteral("\"To\"") : QStringLiteral("\"From\"");
        result.problem = refusalText(QStringLiteral("%1 of %2 must be a number").arg(field, axis).toStdString(),
                                     lo ? to : from);
        return result;
    }
    // badField stays 0 here, as "From" is at fault. "To" needs no test of its own: the order check
    // below puts it above "From".
    if (logAxis && !(*lo > 0.0)) {
        result.problem = refusalText(
            QStringLiteral("on a log axis \"From\" of %1 must be above 0").arg(axis).toStdString(), from);
        return result;
    }
    // Equal ends are refused too: 5 to 5 spans nothing.
    if (!(*lo < *hi)) {
        result.badField = 1;
        result.problem = QStringLiteral("\"From\" of %1 must be below \"To\" (not %2 to %3).")
                             .arg(axis, from.trimmed(), to.trimmed());
        return result;
    }
    result.range = chart::Interval{*lo, *hi};
    return result;
}

QString rangeFieldText(double value, char decimalSeparator)
{
    // Adding 0.0 turns a negative zero into a plain one, so the field has no stray minus sign.
    // Seven significant digits make 14.1234567 read "14.12346".
    return QString::number(value + 0.0, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

} // namespace app
