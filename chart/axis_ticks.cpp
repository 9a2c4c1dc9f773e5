#include "axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kMinTickDistance = 10.0;
constexpr int kMaxTicks = 1000;

// Labels the ticks and tells whether neighbouring labels keep minGap apart.
bool labelsFit(AxisTicks& ticks, double tickPixels, const std::function<int(const QString&)>& labelExtent,
               int minGap)
{
    std::vector<int> extents;
    extents.reserve(ticks.values.size());
    for (double value : ticks.values) {
        ticks.labels.push_back(formatTickLabel(value));
        extents.push_back(labelExtent(ticks.labels.back()));
    }
    // The slack keeps an exact fit from failing on the step's rounding.
    const double room = tickPixels * (1.0 + 1e-9);
    for (std::size_t i = 1; i < extents.size(); ++i) {
        if ((extents[i - 1] + extents[i]) / 2.0 + minGap > room)
            return false;
    }
    return true;
}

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
                        const std::function<int(const QString&)>& labelExtent, int minGap)
{
    const double unitsPerPixel = 1.0 / pixelsPerUnit;
    double step = tickStep(unitsPerPixel, kMinTickDistance);
    // Each pass takes the next coarser step; the bound only guards against a
    // step that stops growing through rounding.
    for (int attempt = 0; attempt < 64 && step > 0.0; ++attempt) {
        const double pixels = step * pixelsPerUnit;
        AxisTicks ticks;
        ticks.values = tickValues(interval, step, kMaxTicks);
        const bool tooMany = interval.hi / step - interval.lo / step >= kMaxTicks;
        if (!tooMany && labelsFit(ticks, pixels, labelExtent, minGap))
            return ticks;
        step = tickStep(unitsPerPixel, pixels * 1.01);
    }
    return AxisTicks();
}

} // namespace chart
