#pragma once

#include "app/curves/point_figures.h"
#include "app/views/view.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace chart {
class TChart;
}

namespace app {

// The read-out with Shift held: what an analyser shows of the curve nearest
// the pointer, at the pointer's frequency (on the Smith chart at the
// nearest point's): its name, the frequency, then VSWR and return loss, Z
// as R + jX with |Z| and the phase, Q with the series L or C, the parallel
// Rp and Xp, |Γ|, mismatch loss and reflected power, "-" where a value has
// none, and each as the marker table reads it.
QString analyserReadoutText(const QString& curve, const PointReading& reading, char decimalSeparator);

struct AnalyserReading {
    QString curve;
    PointReading reading;
};

// What the Shift read-out reads for the pointer at `pixel`; none without a
// visible curve, or in a view whose axis across is not frequency.
std::optional<AnalyserReading> analyserReadingAt(const chart::TChart& chart, View view, const QPoint& pixel);

// Where a read-out of `labelSize` goes for the pointer at `pixel`: beside it
// towards the middle of the plot, above it in the plot's lower half, and
// inside the chart.
QPoint besidePointer(const chart::TChart& chart, const QPoint& pixel, const QSize& labelSize);

} // namespace app
