/*
 * Builds the marker table by asking `lineOf` for each curve's line and reading the quantity from
 * it at the marker's place.
 */
#include "app/timedomain/time_domain_markers.h"

#include "app/curves/curve.h"

namespace app {

TableContent timeDomainMarkerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves,
                                   const std::function<const TimeDomainLine*(const Curve&)>& lineOf,
                                   const TimeDomainAxes& axes)
{
    TableContent table;
    table.headers = {QStringLiteral("Marker"), QStringLiteral("Curve"), axisTitle(axes.across),
                     axisTitle(axes.quantity)};
    for (const Marker& marker : markers) {
        for (const Curve* curve : curves) {
            const TimeDomainLine* line = lineOf(*curve);
            // In this view a marker's frequency field holds its place across, in the axis's unit,
            // so it goes to valueAt() as it is. A curve whose line is null still gets its row,
            // with no value in the last cell.
            table.rows.push_back({TableCell::text(QString::number(marker.number)),
                                  TableCell::text(curve->displayName()), TableCell::number(marker.frequency, 2),
                                  TableCell::number(line ? line->valueAt(marker.frequency, axes.across) : std::nullopt,
                                                    quantityDecimals(axes.quantity))});
        }
    }
    return table;
}

} // namespace app
