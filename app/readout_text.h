#pragma once

#include <QString>

namespace app {

// The cursor read-out: "Frekvens: %.3f MHz", a CR LF, "VSWR: %.2f:1", with
// the user's decimal separator and ties rounded away from zero.
QString readoutText(double frequency, double vswr, char decimalSeparator);

} // namespace app
