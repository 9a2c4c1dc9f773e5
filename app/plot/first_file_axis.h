#pragma once

#include "chart/axis_range.h"

#include <functional>
#include <optional>
#include <utility>

namespace app {

// The frequency axis spans the first file plotted since start-up or "Clear
// plot": while nothing is plotted, the span of the file being plotted is
// noted, and when that file ends the axis takes it and the plot starts.
// Loading and reloading both go through here, on the main window's plot
// state. The range goes to `setRange`, which gives it to the views over
// frequency.
class FirstFileAxis {
public:
    FirstFileAxis(std::function<void(const chart::AxisRange&)> setRange, double& xMin, double& xMax, bool& plotted);

    // While nothing is plotted, the first and last frequency of a curve
    // that can be drawn become the span; a curve without them leaves the span as it was.
    void noteSpan(const std::optional<std::pair<double, double>>& firstAndLast);
    // While nothing is plotted, the axis takes the noted span and the plot
    // starts.
    void settle();

    // Reload: the first file read again sets the axis anew. When no file
    // could be read again, the old span and plot state stay.
    struct Saved {
        double xMin;
        double xMax;
        bool plotted;
    };
    Saved startOver();
    void keepOldUnlessSettled(const Saved& saved);

private:
    std::function<void(const chart::AxisRange&)> m_setRange;
    double& m_xMin;
    double& m_xMax;
    bool& m_plotted;
};

} // namespace app
