#pragma once

#include <QString>

namespace app {

// `value` (finite, above zero) rounded to `significant` digits with the SI
// prefix that leaves one to three digits before the separator, trailing
// zeros dropped, and `unit` after a space: 3.3e-10 F is "330 pF", 1.2e-6 H
// "1.2 µH", 9.996e-10 F to three digits "1 nF".
QString siText(double value, const QString& unit, int significant, char decimalSeparator);

} // namespace app
