#pragma once

#include "app/markers/marker_set.h"

#include <QPoint>

#include <optional>
#include <vector>

namespace chart {
class TChart;
}

namespace app {

class Curve;

// Which marker and which curve a command at a place of the chart means, as
// the last picture drawn maps them.

// The marker nearest `pixel`: by its line's column, or on the Smith chart by
// its ring on one of `curves`; none without markers.
std::optional<int> markerNearest(const chart::TChart& chart, const std::vector<const Curve*>& curves,
                                 const std::vector<Marker>& markers, const QPoint& pixel);

// The one of `curves` drawn nearest `pixel` at `frequency`: where its line
// (or its dashed X line) crosses the marker's, or its ring on the Smith
// chart; null when none of them shows a value there.
const Curve* curveNearestAt(const chart::TChart& chart, const std::vector<const Curve*>& curves, double frequency,
                            const QPoint& pixel);

} // namespace app
