/*
 * Converts between doubles and the text of input fields, and words the message for a refused text.
 * std::from_chars and std::to_chars ignore the locale and know only "." as the decimal point, so
 * the user's separator is swapped in before reading and out after writing.
 */
#include "app/feedline/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace app {

std::optional<double> typedNumber(const QString& text, char decimalSeparator)
{
    std::string digits = text.trimmed().toStdString();
    for (char& c : digits)
        if (c == decimalSeparator)
            c = '.';
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result read = std::from_chars(digits.data(), end, value);
    // The whole text must be used up: with "," as separator, "1,5" reads as 1.5, but "1,234.5"
    // becomes "1.234.5", where reading stops after 1.234 and the rest refuses it. from_chars also
    // takes "inf" and "nan", hence the test for a finite value.
    if (digits.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString typedText(double value, char decimalSeparator)
{
    // The shortest form of a double needs at most 24 characters, so the result of to_chars is not
    // checked.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    QString text = QString::fromLatin1(digits, static_cast<int>(written.ptr - digits));
    text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    return text;
}

QString refusalText(const std::string& rule, const QString& typed)
{
    QString text = QString::fromStdString(rule);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    const QString shown = typed.trimmed();
    if (shown.isEmpty())
        return text + QStringLiteral(" (the field is empty).");
    return text + QStringLiteral(" (not \"%1\").").arg(shown);
}

} // namespace app
