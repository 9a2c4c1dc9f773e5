#pragma once

#include "app/curves/shown_points.h"
#include "chart/series_points.h"
#include "touchstone/read_tally.h"
#include "touchstone/sweep.h"

#include <optional>

namespace app {

// What a new curve shows of a sweep, worked out ahead on any thread for the
// quantity and system impedance it is to be shown with; a new curve has no
// feedline. The Smith chart's emphasis is left to the curve, which knows
// the bands in use. The lines come summarised for the chart, so the
// window's thread only puts them on it; they read the sweep they were
// worked out of, which they keep alive.
struct PreparedPoints {
    Quantity quantity = Quantity::Vswr;
    std::optional<double> systemImpedance;
    SharedSweep throughLines; // none when the system impedance leaves the sweep as read
    chart::SeriesPoints line;
    chart::SeriesPoints secondLine; // X beside R
    touchstone::ReadTally tally;
};

// Throws std::bad_alloc, and touchstone::ReadStopped once `stop` is set.
PreparedPoints preparePoints(const SharedSweep& sweep, Quantity quantity, std::optional<double> systemImpedance,
                             StopFlag stop = nullptr);

// The same for a sweep shown as read (no system impedance), worked out while
// its points are read, on the thread that hands them on: the points are
// then worked out beside the threads still reading, not after them.
class PointsPreparedWhileRead {
public:
    PointsPreparedWhileRead(Quantity quantity, StopFlag stop);

    // `sweep` holds `count` points that are read for good: works out those
    // not yet worked out. Throws touchstone::ReadStopped once `stop` is set;
    // lack of memory leaves the work to finish().
    void take(const touchstone::Sweep& sweep, std::size_t count);
    // After the read: the rest worked out and the lines put over `sweep`.
    // None when memory ran short on the way. Throws touchstone::ReadStopped.
    std::optional<PreparedPoints> finish(const SharedSweep& sweep);

private:
    Quantity m_quantity;
    StopFlag m_stop;
    ShownPoints m_shown;
    std::size_t m_done = 0;
    bool m_begun = false;
    bool m_failed = false;
};

} // namespace app
