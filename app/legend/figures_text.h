#pragma once

#include "rf/key_figures.h"
#include "touchstone/read_tally.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace app {

// How many of a curve's points cannot be drawn (a frequency that is infinite
// or not a number, which the number rules accept), of how many; and how many
// of the others the view shown leaves out (the VSWR rule's, values without a
// finite result).
struct UndrawnPoints {
    std::size_t count = 0;
    std::size_t of = 0;
    std::size_t leftOut = 0;
};

// What the legend tells about a curve: the file's full path, why points are
// not drawn when some are not, how many the view leaves out, then its key
// figures, one per line, with the
// user's decimal separator: frequencies in MHz with 3 decimals, VSWR with 2.
// An open window edge is marked with <= or >=, as the window reaches at least
// that far. Without points, the `tally` of the file's reading, where known,
// tells why. With a `lineLimit` (a tooltip must fit the screen) the band
// lines that do not fit give way to one that says how many more there are.
QString figuresText(const QString& path, const rf::KeyFigures& figures, char decimalSeparator,
                    const std::optional<touchstone::ReadTally>& tally = std::nullopt, UndrawnPoints undrawn = {},
                    std::optional<int> lineLimit = std::nullopt);
// The same lines without the path.
QStringList keyFigureLines(const rf::KeyFigures& figures, char decimalSeparator,
                           const std::optional<touchstone::ReadTally>& tally = std::nullopt, UndrawnPoints undrawn = {});

} // namespace app
