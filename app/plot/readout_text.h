#pragma once

#include <QPoint>
#include <QString>

namespace app {

// The cursor read-out: "Frekvens: %.3f MHz", a CR LF, "VSWR: %.2f:1", with
// the user's decimal separator and ties rounded away from zero. A value of
// 10^12 or more, far outside any sweep, is shown as "%.3e" (or "%.2e")
// instead of hundreds of digits.
QString readoutText(double frequency, double vswr, char decimalSeparator);

// Where the read-out label goes for the pointer at (x, y) showing `frequency`
// and `vswr`: left of the pointer past `threshold`, else right of it; above
// it under VSWR 3, else below it.
QPoint readoutPosition(int x, int y, double frequency, double vswr, double threshold);

} // namespace app
