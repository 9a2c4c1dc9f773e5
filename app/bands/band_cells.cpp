/*
 * Formats band edges for the editor and reads a typed row back into a band. bandFromCells parses
 * both edges first, then checks in a fixed order: the lower edge, the upper edge, the sign, the
 * order of the two, and last the band as a whole. The first check that fails ends the reading, so
 * one problem is reported at a time. A result holds either a band or a problem with its column;
 * beside a band the problem is left empty.
 */
#include "app/bands/band_cells.h"

#include "rf/band_row.h"

#include <cmath>

namespace app {

namespace {

constexpr int fewestDecimals = 3;

std::optional<double> edgeValue(const QString& text, char decimalSeparator)
{
    QString decimal = text.trimmed();
    if (decimalSeparator != '.') {
        // With both signs in one cell the swap below would turn "1.234,5" into "1.234.5", so the
        // cell is refused first.
        if (decimal.contains(QLatin1Char('.')) && decimal.contains(QLatin1Char(decimalSeparator)))
            return std::nullopt;
        decimal.replace(QLatin1Char(decimalSeparator), QLatin1Char('.'));
    }
    return rf::parseMegahertz(decimal.toStdString());
}

// Why an edge's cell gives no usable number; none when it does.
std::optional<QString> edgeProblem(const QString& text, std::optional<double> value, const QString& edge)
{
    const QString start = QStringLiteral("The %1 edge").arg(edge);
    if (text.trimmed().isEmpty())
        return start + QStringLiteral(" is missing");
    if (!value)
        return start + QStringLiteral(" \"%1\" is not a number in MHz").arg(text.trimmed());
    // An infinite upper edge would pass both comparisons in bandFromCells, so it has to be stopped
    // here.
    if (!std::isfinite(*value))
        return start + QStringLiteral(" \"%1\" is not a finite number").arg(text.trimmed());
    return std::nullopt;
}

} // namespace

QString edgeText(double megahertz, char decimalSeparator)
{
    QString text = QString::fromStdString(rf::formatMegahertz(megahertz));
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    // Counts the characters after the point: "7" has become "7." and grows to "7.000", while
    // "5.3515" already has four and stays.
    while (text.size() - point - 1 < fewestDecimals)
        text += QLatin1Char('0');
    text[point] = QLatin1Char(decimalSeparator);
    return text;
}

BandFromCells bandFromCells(const BandCells& cells, char decimalSeparator)
{
    const std::optional<double> lower = edgeValue(cells.lower, decimalSeparator);
    const std::optional<double> upper = edgeValue(cells.upper, decimalSeparator);
    if (const std::optional<QString> problem = edgeProblem(cells.lower, lower, QStringLiteral("lower")))
        return {std::nullopt, {*problem, 1}};
    if (const std::optional<QString> problem = edgeProblem(cells.upper, upper, QStringLiteral("upper")))
        return {std::nullopt, {*problem, 2}};
    // Messages quote the edges as the editor shows them, so a typed "7" is named as "7.000 MHz".
    const auto megahertz = [decimalSeparator](double value) {
        return edgeText(value, decimalSeparator) + QStringLiteral(" MHz");
    };
    if (*lower < 0.0)
        return {std::nullopt, {QStringLiteral("The lower edge %1 is below 0 MHz").arg(megahertz(*lower)), 1}};
    // Equal edges are refused too: a band needs some width.
    if (!(*lower < *upper))
        return {std::nullopt,
                {QStringLiteral("The lower edge %1 is not below the upper edge %2").arg(megahertz(*lower),
                                                                                       megahertz(*upper)),
                 1}};
    rf::Band band{cells.name.trimmed().toStdString(), *lower, *upper};
    // This check does not say which cell is at fault, so the name's column is given.
    if (const std::optional<std::string> problem = rf::bandProblem(band))
        return {std::nullopt, {QString::fromStdString(*problem), 0}};
    return {std::move(band), {}};
}

} // namespace app
