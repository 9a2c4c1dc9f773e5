#pragma once

#include "rf/key_figures.h"
#include "touchstone/read_tally.h"

#include <QString>

#include <optional>

namespace app {

// What the legend tells about a curve: the file's full path, then its key
// figures, one per line, with the user's decimal separator: frequencies in
// MHz with 3 decimals, VSWR with 2. An open window edge is marked with <= or
// >=, as the window reaches at least that far. Without points, the `tally`
// of the file's reading, where known, tells why.
QString figuresText(const QString& path, const rf::KeyFigures& figures, char decimalSeparator,
                    const std::optional<touchstone::ReadTally>& tally = std::nullopt);

} // namespace app
