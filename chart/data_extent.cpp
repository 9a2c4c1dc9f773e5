/*
 * Gathers a running minimum and maximum, then turns them into the ends an axis shows. The full
 * view folds the used range ends into a copy of the extent, settles empty, infinite and equal
 * ends, and only then mirrors the result about zero if asked. The limited view trims that result,
 * and the log view runs the same steps on exponents before raising 10 to them.
 */
#include "data_extent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

void DataExtent::add(double value)
{
    // Stored as the first value, a NaN would stay, since no later comparison with it is true.
    if (std::isnan(value))
        return;
    if (m_empty) {
        m_min = m_max = value;
        m_empty = false;
        return;
    }
    m_min = std::min(m_min, value);
    m_max = std::max(m_max, value);
}

void DataExtent::add(const DataExtent& other)
{
    // An empty extent holds zeros, which would otherwise be taken in as data.
    if (other.m_empty)
        return;
    add(other.m_min);
    add(other.m_max);
}

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// lo ... lo + width, or, where lo is so large that adding the width changes
// nothing, a relative widening so the interval never collapses to a point.
Interval widenUp(double lo, double width)
{
    if (lo + width > lo)
        return {lo, lo + width};
    return {std::max(lo - std::abs(lo) * 1e-9, -kLargest), lo};
}

Interval widenDown(double hi, double width)
{
    if (hi - width < hi)
        return {hi - width, hi};
    return {hi, std::min(hi + std::abs(hi) * 1e-9, kLargest)};
}

} // namespace

namespace {

Interval uncentredInterval(const DataExtent& data, const AxisRange& range)
{
    // Used ends only widen: with data 0 ... 10, a Min of 2 leaves the low end at 0.
    DataExtent all = data;
    if (range.UseMin)
        all.add(range.Min);
    if (range.UseMax)
        all.add(range.Max);
    if (all.isEmpty())
        return {-1.0, 1.0};

    const double lo = all.min();
    const double hi = all.max();
    const bool loInfinite = std::isinf(lo);
    const bool hiInfinite = std::isinf(hi);
    // Both are also set when every value is the same infinity.
    if (loInfinite && hiInfinite)
        return {-1.0, 1.0};
    if (hiInfinite)
        return widenUp(lo, 2.0);
    if (loInfinite)
        return widenDown(hi, 2.0);
    if (lo == hi) {
        // At 1e17 neighbouring doubles lie 16 apart, so a step of 1 is lost and half becomes 1e8.
        if (lo - 1.0 < lo && hi + 1.0 > hi)
            return {lo - 1.0, hi + 1.0};
        const double half = std::abs(lo) * 1e-9;
        return {std::max(lo - half, -kLargest), std::min(hi + half, kLargest)};
    }
    return {lo, hi};
}

} // namespace

Interval fullViewInterval(const DataExtent& data, const AxisRange& range)
{
    const Interval interval = uncentredInterval(data, range);
    if (!range.CentredOnZero)
        return interval;
    const double reach = std::max(std::abs(interval.lo), std::abs(interval.hi));
    return reach > 0 ? Interval{-reach, reach} : Interval{-1.0, 1.0};
}

Interval fullViewInterval(const DataExtent& data, const AxisRange& range, const std::optional<Interval>& limit)
{
    const Interval whole = fullViewInterval(data, range);
    if (!limit || data.isEmpty())
        return whole;
    // Data 0 ... 1000 under a limit of -10 ... 10 give 0 ... 10; data 20 ... 30 would give 20 ...
    // 10, so the whole is kept.
    const Interval kept{std::max(whole.lo, limit->lo), std::min(whole.hi, limit->hi)};
    return kept.lo < kept.hi ? kept : whole;
}

Interval fullViewLogInterval(const DataExtent& positiveData, const AxisRange& range)
{
    DataExtent logs;
    const auto add = [&logs](double value) {
        if (value > 0.0)
            logs.add(std::log10(value));
    };
    if (!positiveData.isEmpty()) {
        add(positiveData.min());
        add(positiveData.max());
    }
    if (range.UseMin)
        add(range.Min);
    if (range.UseMax)
        add(range.Max);
    // The used ends are already in as logs; passing `range` would mix raw values with exponents. A
    // lone 100 gives 1 ... 3, hence 10 ... 1000.
    const Interval shown = fullViewInterval(logs, AxisRange());
    // A decade beyond the largest or smallest double is no place to show.
    return {std::max(std::pow(10.0, shown.lo), std::numeric_limits<double>::min()),
            std::min(std::pow(10.0, shown.hi), kLargest)};
}

} // namespace chart
