#pragma once

#include "app/views/view.h"
#include "chart/axis_range.h"

namespace chart {
class TChart;
}

namespace app {

// Sets the chart up for `view` showing `measure`: its kind; for VSWR the
// value axis from 1 to 20 at least, as it always was; for the other
// Cartesian views the value axis from the data alone; for a difference that
// axis centred on 0 with a line at 0, for |ΔΓ| 0 ... 2 at least; on the
// Smith chart the dashed VSWR circles of 1.5, 2 and 3.
void setUpChart(chart::TChart& chart, View view, Measure measure = Measure::Value);

// Whether the view's axis across is frequency, in MHz.
bool hasFrequencyAxis(View view);

// Whether the amateur bands show as bars under the plot: over frequency
// only. The Smith chart shows them on the curves instead.
bool showsBandBars(View view, Measure measure = Measure::Value);

// The pixel rows of the bars' strip in the chart's last picture, `bottom`
// one past the last. In the VSWR view half a VSWR deep under VSWR 1, as
// always, but never taller nor lower than in the full view (zoomed into
// 1 ... 3 it would cover the frequency labels), and none once VSWR 1 is
// above the plot; on a log VSWR axis, and in a range held, as deep as half
// a VSWR is in 1 ... 20, at VSWR 1 or the held range's bottom. In the other views the strip of the VSWR view's full
// view at the plot's bottom edge, whatever the data's values, the zoom or
// the pan.
struct BarRows {
    int top = 0;
    int bottom = 0;
};
BarRows bandBarRows(const chart::TChart& chart, View view, Measure measure = Measure::Value);

} // namespace app
