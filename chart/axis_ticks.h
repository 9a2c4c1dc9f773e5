#pragma once

#include "axis_range.h"

#include <QString>

#include <functional>
#include <vector>

namespace chart {

// The smallest step of 0.2, 0.5 or 1 times a power of ten whose neighbouring
// ticks lie at least minPixels apart (so at most 2.5 times that). Returns 0,
// meaning "no ticks", when unitsPerPixel or minPixels is not a positive finite
// number or the step would overflow.
double tickStep(double unitsPerPixel, double minPixels = 10.0);

// The multiples of step inside the interval, ascending; empty for a step of 0
// or when more than maxCount would result.
std::vector<double> tickValues(const Interval& interval, double step, int maxCount = 1000);

// General format with up to 9 significant digits and a dot, whatever the
// user's locale ("%.9g" in the C locale); never "-0".
QString formatTickLabel(double value);

struct AxisTicks {
    std::vector<double> values;
    std::vector<QString> labels;
};

// The ticks of an axis drawn at pixelsPerUnit: the finest step of tickStep's
// kind whose ticks lie at least 10 pixels apart and whose own labels, centred
// on their ticks and as long as labelExtent measures them along the axis,
// leave at least minGap pixels between neighbours. Within 10 to 50 pixels
// when such a step exists there, farther apart otherwise.
AxisTicks labelledTicks(const Interval& interval, double pixelsPerUnit,
                        const std::function<int(const QString&)>& labelExtent, int minGap);

// The ticks of a log axis (interval.lo > 0) drawn at pixelsPerDecade: the
// finest of the same pattern in every decade whose ticks lie at least 10
// pixels apart and whose labels leave minGap pixels between neighbours. From
// coarse to fine: every 10th, 5th or 2nd decade, every decade, 1-2-5, then
// steps of 1, 0.5, 0.2, 0.1 ... times the decade, so that a span of less
// than a decade is ticked as evenly as a linear axis.
AxisTicks logLabelledTicks(const Interval& interval, double pixelsPerDecade,
                           const std::function<int(const QString&)>& labelExtent, int minGap);

} // namespace chart
