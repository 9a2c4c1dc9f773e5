#pragma once

#include "rf/band_plan.h"

#include <QString>

#include <optional>

namespace app {

// A band edge as the editor shows it: MHz with at least three decimals
// ("7.000", "5.3515") and the user's decimal separator.
QString edgeText(double megahertz, char decimalSeparator);

// One row of the band editor as typed. Edges may use the user's decimal
// separator or a point: a German user types "7,2", but copies "7.2" from a
// band plan. No group separators: band edges are short numbers.
struct BandCells {
    QString name;
    QString lower;
    QString upper;
};

// The band of a row, or why there is none: a sentence for the user about
// the row and which of its cells (0 name, 1 lower, 2 upper) is at fault.
struct BandCellsProblem {
    QString message;
    int column;
};
struct BandFromCells {
    std::optional<rf::Band> band;
    BandCellsProblem problem;
};
BandFromCells bandFromCells(const BandCells& cells, char decimalSeparator);

} // namespace app
