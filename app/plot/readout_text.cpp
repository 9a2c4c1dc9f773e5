#include "app/plot/readout_text.h"

#include "app/common/fixed_decimal.h"

namespace app {

namespace {
constexpr int rightOfPointer = 15;
constexpr int leftOfPointer = 150;
constexpr int belowPointer = 15;
constexpr int abovePointer = 40;
constexpr double aboveUnderVswr = 3.0;
} // namespace

QString readoutText(double frequency, double vswr, char decimalSeparator)
{
    return QStringLiteral("Frekvens: %1 MHz\r\nVSWR: %2:1")
        .arg(QString::fromStdString(formatFixed(frequency, 3, decimalSeparator)),
             QString::fromStdString(formatFixed(vswr, 2, decimalSeparator)));
}

QPoint readoutPosition(int x, int y, double frequency, double vswr, double threshold)
{
    return {frequency > threshold ? x - leftOfPointer : x + rightOfPointer,
            vswr < aboveUnderVswr ? y - abovePointer : y + belowPointer};
}

} // namespace app
