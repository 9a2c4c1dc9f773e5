#include "app/tables/table_content.h"

#include "app/common/csv_field.h"
#include "app/common/fixed_decimal.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

constexpr double largestFixed = 1e15;

} // namespace

TableCell TableCell::text(const QString& text, bool emphasised)
{
    TableCell cell;
    cell.label = text;
    cell.emphasised = emphasised;
    return cell;
}

TableCell TableCell::number(std::optional<double> value, int decimals, bool emphasised)
{
    TableCell cell;
    // NaN and infinity leave the value empty, so they show as "-" just like a missing number.
    if (value && std::isfinite(*value))
        cell.value = value;
    cell.decimals = decimals;
    cell.isNumber = true;
    cell.emphasised = emphasised;
    return cell;
}

TableCell TableCell::missing(const QString& why, bool emphasised)
{
    TableCell cell = number(std::nullopt, 0, emphasised);
    cell.label = why;
    return cell;
}

QString TableCell::shown(char decimalSeparator) const
{
    if (!isNumber)
        return label;
    if (!value)
        return label.isEmpty() ? QStringLiteral("-") : label;
    // Fixed decimals would write every one of up to 309 digits.
    if (std::fabs(*value) > largestFixed) {
        char digits[32];
        const std::to_chars_result end =
            std::to_chars(digits, digits + sizeof digits, *value, std::chars_format::scientific);
        QString text = QString::fromLatin1(digits, static_cast<qsizetype>(end.ptr - digits));
        return text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    }
    return QString::fromStdString(formatFixed(*value, decimals, decimalSeparator));
}

QString tabSeparatedText(const TableContent& content, char decimalSeparator)
{
    QStringList headers;
    for (const QString& header : content.headers)
        headers << tabSeparatedCell(header);
    QString text = headers.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const std::vector<TableCell>& row : content.rows) {
        QStringList cells;
        // Numbers as shown: a minus sign is a number's, not a formula's.
        for (const TableCell& cell : row)
            cells << (cell.isNumber ? cell.shown(decimalSeparator) : tabSeparatedCell(cell.label));
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

namespace {

void appendCell(QByteArray& text, const TableCell& cell)
{
    if (!cell.isNumber) {
        appendCsvText(text, cell.label);
        return;
    }
    // Empty, as in the curves' files: a spreadsheet reads it as no number.
    if (!cell.value)
        return;
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, *cell.value);
    text.append(digits, static_cast<int>(end.ptr - digits));
}

} // namespace

QByteArray csvText(const TableContent& content)
{
    QByteArray text("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < content.headers.size(); ++i) {
        if (i > 0)
            text += ',';
        appendCsvText(text, content.headers[i]);
    }
    text += "\r\n";
    for (const std::vector<TableCell>& row : content.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += ',';
            appendCell(text, row[i]);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace app
