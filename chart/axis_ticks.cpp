#include "axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kMinTickDistance = 10.0;
constexpr int kLabelGap = 2;

} // namespace

double tickStep(double unitsPerPixel, double minPixels)
{
    if (!(unitsPerPixel > 0.0) || !std::isfinite(unitsPerPixel) || !(minPixels > 0.0)
        || !std::isfinite(minPixels))
        return 0.0;
    const double minStep = unitsPerPixel * minPixels;
    if (!std::isfinite(minStep) || minStep == 0.0)
        return 0.0;
    // Compared with a little slack so that pow's last-bit error does not skip
    // an exact fit such as 10 pixels for a step of 0.001.
    const double wanted = minStep * (1.0 - 1e-9);
    const int exponent = static_cast<int>(std::floor(std::log10(minStep)));
    for (int e = exponent - 1; e <= exponent + 1; ++e) {
        const double decade = std::pow(10.0, e);
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * decade;
            if (step >= wanted)
                return std::isfinite(step) ? step : 0.0;
        }
    }
    return 0.0;
}

std::vector<double> tickValues(const Interval& interval, double step, int maxCount)
{
    std::vector<double> values;
    if (!(step > 0.0) || !std::isfinite(step))
        return values;
    // The slack keeps a tick that sits on an end despite rounding noise.
    const double first = std::ceil(interval.lo / step - 1e-9);
    const double last = std::floor(interval.hi / step + 1e-9);
    if (!std::isfinite(first) || !std::isfinite(last) || last < first
        || last - first >= maxCount)
        return values;
    const int count = static_cast<int>(last - first) + 1;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back((first + i) * step + 0.0);
    return values;
}

QString formatTickLabel(double value)
{
    return QString::number(value + 0.0, 'g', 9);
}

AxisTicks labelledTicks(const Interval& interval, double pixelsPerUnit,
                        const std::function<int(const QString&)>& labelExtent)
{
    AxisTicks ticks;
    double minPixels = kMinTickDistance;
    // Labels only shrink or keep their size as the step grows, so this
    // settles in a step or two; the bound keeps odd fonts from looping.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double step = tickStep(1.0 / pixelsPerUnit, minPixels);
        ticks.values = tickValues(interval, step);
        ticks.labels.clear();
        int needed = 0;
        for (double value : ticks.values) {
            ticks.labels.push_back(formatTickLabel(value));
            needed = std::max(needed, labelExtent(ticks.labels.back()) + kLabelGap);
        }
        if (ticks.values.size() < 2 || needed <= step * pixelsPerUnit * (1.0 + 1e-9))
            break;
        minPixels = needed;
    }
    return ticks;
}

} // namespace chart
