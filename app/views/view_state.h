#pragma once

#include "app/views/view.h"
#include "chart/axis_range.h"

namespace app {

// What the user sees of the curves, as a session keeps it: the view and,
// while zoomed or panned, the intervals shown (what lies across and the
// value in a Cartesian view, the plane's real and imaginary part on the
// Smith chart).
struct ViewState {
    View view = View::Vswr;
    bool zoomed = false;
    chart::Interval x;
    chart::Interval y;
};

} // namespace app
