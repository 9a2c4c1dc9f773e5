/*
 * Cuts one wide band table into narrower ones that share the leading band columns and the closing
 * best-curve column. The headers first lose the curve names, since a part carries those names
 * separately in its own list. Headers and rows then go through the same column cutter, so a
 * heading stays over its cells. A table whose width does not fit the curve list comes back uncut.
 */
#include "app/report/band_table_parts.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::size_t leading = bandColumnsBeforeCurves;
constexpr std::size_t perCurve = bandColumnsPerCurve;

// "dipole lowest VSWR" under "dipole" is "Lowest VSWR".
QString withoutName(const QString& header, const QString& name)
{
    if (!header.startsWith(name))
        return header;
    // A header that is the name alone leaves nothing here, so the first letter is raised only
    // after the check for empty.
    QString rest = header.mid(name.size()).trimmed();
    if (!rest.isEmpty())
        rest[0] = rest[0].toUpper();
    return rest;
}

// The curve range is half open, and the row must have the full width. With curves 3 to 5 it takes
// columns 0-2, 12-17 and the last.
template <typename Cells>
Cells columnsOf(const Cells& row, std::size_t firstCurve, std::size_t endCurve)
{
    Cells part(row.begin(), row.begin() + leading);
    part.insert(part.end(), row.begin() + leading + firstCurve * perCurve, row.begin() + leading + endCurve * perCurve);
    part.push_back(row.back());
    return part;
}

} // namespace

std::vector<BandTablePart> bandTableParts(const TableContent& table, const QStringList& curves,
                                          std::size_t curvesPerPart)
{
    const std::size_t count = static_cast<std::size_t>(curves.size());
    // Five curves need 3 + 5 * 3 + 1 = 19 headers. Otherwise the offsets below would point at
    // wrong columns; a step of zero would never end the loop.
    if (static_cast<std::size_t>(table.headers.size()) != leading + count * perCurve + 1 || count == 0 ||
        curvesPerPart == 0)
        return {{QStringList(), table}};

    QStringList headers = table.headers;
    for (std::size_t curve = 0; curve < count; ++curve) {
        for (std::size_t column = 0; column < perCurve; ++column) {
            QString& header = headers[qsizetype(leading + curve * perCurve + column)];
            header = withoutName(header, curves[qsizetype(curve)]);
        }
    }
    const std::vector<QString> allHeaders(headers.begin(), headers.end());
    std::vector<BandTablePart> parts;
    for (std::size_t first = 0; first < count; first += curvesPerPart) {
        // Five curves at three per part give the ranges 0-3 and 3-5, so the last part may be
        // narrower.
        const std::size_t end = std::min(count, first + curvesPerPart);
        BandTablePart part;
        part.curves = curves.mid(qsizetype(first), qsizetype(end - first));
        for (const QString& header : columnsOf(allHeaders, first, end))
            part.table.headers << header;
        for (const std::vector<TableCell>& row : table.rows)
            part.table.rows.push_back(columnsOf(row, first, end));
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace app
