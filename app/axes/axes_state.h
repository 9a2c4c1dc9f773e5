#pragma once

#include "app/views/view.h"
#include "chart/axis_range.h"

#include <optional>

namespace app {

// What the user set of the axes, as a session keeps it: the frequency axis
// on a log scale in every view across frequency, the VSWR view's log axis,
// and the ranges held while files come and go ("Keep these ranges"): the
// frequency range in every view across frequency, the value range in the
// view it was set in.
struct AxesState {
    bool logFrequency = false;
    bool logValue = false;
    bool keep = false;
    std::optional<chart::Interval> x;
    std::optional<chart::Interval> y;
    // The view whose value axis y belongs to.
    View yView = View::Vswr;

    bool operator==(const AxesState& other) const
    {
        const auto same = [](const std::optional<chart::Interval>& a, const std::optional<chart::Interval>& b) {
            return a.has_value() == b.has_value() && (!a || (a->lo == b->lo && a->hi == b->hi));
        };
        return logFrequency == other.logFrequency && logValue == other.logValue && keep == other.keep
               && same(x, other.x) && same(y, other.y) && (!y || yView == other.yView);
    }
};

} // namespace app
