/*
 * Formats both numbers first and fills them in with one arg() call, so neither can disturb the
 * other's place marker.
 */
#include "app/readout_text.h"

#include "app/fixed_decimal.h"

namespace app {

QString readoutText(double frequency, double vswr, char decimalSeparator)
{
    return QStringLiteral("Frekvens: %1 MHz\r\nVSWR: %2:1")
        .arg(QString::fromStdString(formatFixed(frequency, 3, decimalSeparator)),
             QString::fromStdString(formatFixed(vswr, 2, decimalSeparator)));
}

} // namespace app
