#pragma once

#include "app/views/view.h"
#include "chart/axis_range.h"
#include "rf/band_plan.h"

#include <vector>

namespace chart {
class TChart;
}

namespace app {

class Curve;

// The bands of `bands`, in their order, that part of which lies within the
// frequency span of a curve's VSWR points.
rf::BandPlan bandsReached(const rf::BandPlan& bands, const std::vector<const Curve*>& curves);
// Whether one of `bands` is reached, without listing them.
bool anyBandReached(const rf::BandPlan& bands, const std::vector<const Curve*>& curves);

// The frequencies a zoom to `band` shows: the band and a twentieth of its
// width on each side.
chart::Interval bandZoomFrequencies(const rf::Band& band);

// Zooms `chart`, showing `view` of `curves` in `measure`, to `band`: the
// frequency axis to bandZoomFrequencies(); the VSWR axis to 1 ... 3, any
// other value axis (a difference's too) to the values the visible lines
// take there, with a little room. The Smith
// chart shows the part of the plane where the curves' points in that
// frequency range lie. Where nothing lies there, the value axis stays as in
// the full view.
void zoomToBand(chart::TChart& chart, View view, const rf::Band& band, const std::vector<const Curve*>& curves,
                Measure measure = Measure::Value);

} // namespace app
