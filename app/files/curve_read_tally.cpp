/*
 * Keeps a reading's tally on the curve as a Qt property, so that it lasts as long as the curve
 * object; the metatype declaration is what lets a QVariant carry it.
 */
#include "app/files/curve_read_tally.h"

#include "chart/line_series.h"

#include <QVariant>

Q_DECLARE_METATYPE(touchstone::ReadTally)

namespace app {

namespace {

const char readTallyProperty[] = "readTally";

} // namespace

void setReadTally(chart::TLineSeries& series, const touchstone::ReadTally& tally)
{
    series.setProperty(readTallyProperty, QVariant::fromValue(tally));
}

std::optional<touchstone::ReadTally> readTally(const chart::TLineSeries& series)
{
    const QVariant value = series.property(readTallyProperty);
    // A property that was never set comes back as an invalid QVariant, which converts to nothing.
    if (!value.canConvert<touchstone::ReadTally>())
        return std::nullopt;
    return value.value<touchstone::ReadTally>();
}

} // namespace app
