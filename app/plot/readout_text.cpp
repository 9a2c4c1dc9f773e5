#include "app/plot/readout_text.h"

#include "app/common/fixed_decimal.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {

// From here on a number in fixed notation is counted rather than read: the
// pointer is far outside any sweep, in a view panned or zoomed out that far.
constexpr double largestFixed = 1e12;

// Fixed with `decimals` digits after the point; beyond largestFixed the same
// digits after the point of the scientific form, so that the read-out never
// runs across the window.
QString shownNumber(double value, int decimals, char decimalSeparator)
{
    if (!(std::fabs(value) >= largestFixed) || std::isinf(value))
        return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    return QString::fromLatin1(buffer).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

constexpr int rightOfPointer = 15;
constexpr int leftOfPointer = 150;
constexpr int belowPointer = 15;
constexpr int abovePointer = 40;
constexpr double aboveUnderVswr = 3.0;
} // namespace

QString readoutText(double frequency, double vswr, char decimalSeparator)
{
    return QStringLiteral("Frekvens: %1 MHz\r\nVSWR: %2:1")
        .arg(shownNumber(frequency, 3, decimalSeparator), shownNumber(vswr, 2, decimalSeparator));
}

QPoint readoutPosition(int x, int y, double frequency, double vswr, double threshold)
{
    return {frequency > threshold ? x - leftOfPointer : x + rightOfPointer,
            vswr < aboveUnderVswr ? y - abovePointer : y + belowPointer};
}

} // namespace app
