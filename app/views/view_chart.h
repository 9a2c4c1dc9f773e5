#pragma once

#include "app/views/view.h"
#include "chart/axis_range.h"

namespace chart {
class TChart;
}

namespace app {

// Sets the chart up for `view`: its kind; for VSWR the value axis from 1 to
// 20 at least, as it always was; for the other Cartesian views the value
// axis from the data alone; on the Smith chart the dashed VSWR circles of
// 1.5, 2 and 3.
void setUpChart(chart::TChart& chart, View view);

// Whether the amateur bands show as bars under the plot; the Smith chart
// shows them on the curves instead.
bool showsBandBars(View view);

// The bars' strip in the value axis's units: in the VSWR view half a VSWR
// deep under the axis range's lower end, as always; in the other views the
// strip of the same pixels under the full view, whatever the data's values.
chart::Interval bandBarStrip(const chart::TChart& chart, View view);

} // namespace app
