#pragma once

#include "app/tables/table_content.h"

#include <QStringList>

#include <cstddef>
#include <vector>

namespace app {

// The band table's columns: the band and its edges, then each curve's.
inline constexpr std::size_t bandColumnsBeforeCurves = 3;
inline constexpr std::size_t bandColumnsPerCurve = 3;
// As many curves as a landscape page holds columns for, with room for the
// best curve's name on one line.
inline constexpr std::size_t bandTableCurvesPerPart = 3;

// A part of the band table as the report prints it: each curve's name once
// over its three columns, which are headed without it.
struct BandTablePart {
    QStringList curves;
    TableContent table;
};

// The band table of `curves` (band, its edges, three columns per curve, the
// best curve) cut into parts of at most `curvesPerPart` curves each, in the
// curves' order: a page holds only so many columns. Each part keeps the
// band and its edges in front and the best curve of all at the end.
std::vector<BandTablePart> bandTableParts(const TableContent& table, const QStringList& curves,
                                          std::size_t curvesPerPart);

} // namespace app
