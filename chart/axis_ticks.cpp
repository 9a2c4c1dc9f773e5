#include "axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Which ticks a log axis has: the 1 of every `step`th decade, the 1-2-5
// pattern, or each decade cut into `step` equal parts (its 1, 1 + 1/step ...).
struct LogLevel {
    enum Kind { Decades, OneTwoFive, Parts } kind;
    std::int64_t step;
};

// The 1-2-5 numbers: 1, 2, 5, 10, 20, 50 ...
std::int64_t nextOneTwoFive(std::int64_t value)
{
    std::int64_t decade = 1;
    while (value >= 10 * decade)
        decade *= 10;
    const std::int64_t leading = value / decade;
    return leading == 1 ? 2 * decade : leading == 2 ? 5 * decade : 10 * decade;
}

std::int64_t previousOneTwoFive(std::int64_t value)
{
    std::int64_t decade = 1;
    while (value >= 10 * decade)
        decade *= 10;
    const std::int64_t leading = value / decade;
    return leading == 5 ? 2 * decade : leading == 2 ? decade : decade / 2;
}

// Ticks at most one decade apart: fewer than two in the interval.
LogLevel coarsestLogLevel(double decadesShown)
{
    std::int64_t decades = 1;
    while (decades < decadesShown && decades < 1000000)
        decades = nextOneTwoFive(decades);
    return {LogLevel::Decades, decades};
}

LogLevel finerLogLevel(const LogLevel& level)
{
    switch (level.kind) {
    case LogLevel::Decades:
        return level.step > 1 ? LogLevel{LogLevel::Decades, previousOneTwoFive(level.step)}
                              : LogLevel{LogLevel::OneTwoFive, 0};
    case LogLevel::OneTwoFive:
        return {LogLevel::Parts, 1};
    case LogLevel::Parts:
        break;
    }
    return {LogLevel::Parts, nextOneTwoFive(level.step)};
}

// The level's ticks inside the interval, ascending; false when there would
// be more than kMaxTicks.
bool logTickValues(const Interval& interval, const LogLevel& level, std::vector<double>& values)
{
    values.clear();
    // The slack keeps a tick that sits on an end despite rounding noise.
    const double lo = interval.lo * (1.0 - 1e-9);
    const double hi = interval.hi * (1.0 + 1e-9);
    const auto keep = [&](double value) {
        if (value >= lo && value <= hi)
            values.push_back(value);
        return values.size() <= std::size_t(kMaxTicks);
    };
    const int first = static_cast<int>(std::floor(std::log10(interval.lo)));
    const int last = static_cast<int>(std::floor(std::log10(interval.hi))) + 1;
    for (int e = first; e <= last; ++e) {
        const double decade = std::pow(10.0, e);
        if (level.kind == LogLevel::Decades) {
            if (e % level.step == 0 && !keep(decade))
                return false;
        } else if (level.kind == LogLevel::OneTwoFive) {
            for (double factor : {1.0, 2.0, 5.0}) {
                if (!keep(factor * decade))
                    return false;
            }
        } else {
            // Only the parts inside the interval, counted before they are made.
            const double parts = double(level.step);
            const double from = std::max(0.0, std::ceil((lo / decade - 1.0) * parts));
            const double to = std::min(9.0 * parts - 1.0, std::floor((hi / decade - 1.0) * parts));
            if (to >= from && to - from + 1.0 + double(values.size()) > kMaxTicks)
                return false;
            for (double j = from; j <= to; ++j)
                keep(decade * ((parts + j) / parts));
        }
    }
    return true;
}

bool logTicksFit(AxisTicks& ticks, double pixelsPerDecade, const std::function<int(const QString&)>& labelExtent,
                 int minGap)
{
    std::vector<int> extents;
    for (double value : ticks.values) {
        ticks.labels.push_back(formatTickLabel(value));
        extents.push_back(labelExtent(ticks.labels.back()));
    }
    for (std::size_t i = 1; i < ticks.values.size(); ++i) {
        const double pixels = pixelsPerDecade * (std::log10(ticks.values[i]) - std::log10(ticks.values[i - 1]));
        if (pixels < kMinTickDistance * (1.0 - 1e-9)
            || (extents[i - 1] + extents[i]) / 2.0 + minGap > pixels * (1.0 + 1e-9))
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

AxisTicks logLabelledTicks(const Interval& interval, double pixelsPerDecade,
                           const std::function<int(const QString&)>& labelExtent, int minGap)
{
    if (!(interval.lo > 0.0) || !(interval.hi >= interval.lo) || !std::isfinite(interval.hi)
        || !(pixelsPerDecade > 0.0) || !std::isfinite(pixelsPerDecade))
        return AxisTicks();
    AxisTicks fitting;
    LogLevel level = coarsestLogLevel(std::log10(interval.hi) - std::log10(interval.lo));
    // Finer and finer until the ticks crowd; the bound stops parts finer
    // than a double can tell apart.
    while (!(level.kind == LogLevel::Parts && level.step > 100000000000)) {
        AxisTicks ticks;
        if (!logTickValues(interval, level, ticks.values) || !logTicksFit(ticks, pixelsPerDecade, labelExtent, minGap))
            break;
        fitting = std::move(ticks);
        level = finerLogLevel(level);
    }
    return fitting;
}

} // namespace chart
