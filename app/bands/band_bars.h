#pragma once

#include "app/views/view.h"
#include "rf/band_plan.h"

#include <QRect>

#include <optional>

namespace chart {
class TChart;
}

namespace app {

// The bar of the band from `lower` to `upper` MHz as the last picture of
// `chart` drew it in `view` showing `measure`, in the chart's pixels: the part of the band on
// the visible frequency axis, in the strip under the plot. None where the
// band is off the axis or the view draws no bars.
std::optional<QRect> bandBarRect(const chart::TChart& chart, View view, double lower, double upper,
                                 Measure measure = Measure::Value);

// The band whose bar is under `pixel`; where bars overlap, the one drawn
// last, which is on top. Null for none.
const rf::Band* bandBarAt(const chart::TChart& chart, View view, const rf::BandPlan& bands, const QPoint& pixel,
                          Measure measure = Measure::Value);

} // namespace app
