#pragma once

#include "rf/key_figures.h"

#include <QString>

namespace app {

// What the legend tells about a curve: the file's full path, then its key
// figures, one per line, with the user's decimal separator: frequencies in
// MHz with 3 decimals, VSWR with 2. An open window edge is marked with <= or
// >=, as the window reaches at least that far.
QString figuresText(const QString& path, const rf::KeyFigures& figures, char decimalSeparator);

} // namespace app
