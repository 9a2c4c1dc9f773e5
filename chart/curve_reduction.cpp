#include "curve_reduction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chart {

namespace {

// The points of one group, by index; pixels are mapped again when the group
// is written out, which keeps the hot loops small.
struct ColumnGroup {
    std::size_t first;
    std::size_t low;
    std::size_t high;
    std::size_t last;
    bool offView; // left or right of the visible columns
};

struct Mapping {
    AxisMapping x;
    AxisMapping y;
    double px(const double* xs, std::size_t i) const { return x.toPixel(xs[i]); }
    double py(const double* ys, std::size_t i) const { return y.toPixel(ys[i]); }
};

void appendGroup(Polylines& out, const ColumnGroup& g, const Mapping& m, const double* xs,
                 const double* ys)
{
    const auto append = [&](std::size_t i) { out.append(QPointF(m.px(xs, i), m.py(ys, i))); };
    append(g.first);
    // Off the view no segment between the group's points shows: its ends
    // are all that the lines into and out of the view need.
    if (!g.offView) {
        const std::size_t early = g.low < g.high ? g.low : g.high;
        const std::size_t late = g.low < g.high ? g.high : g.low;
        if (early != g.first && early != g.last)
            append(early);
        if (late != g.first && late != g.last)
            append(late);
    }
    if (g.last != g.first)
        append(g.last);
}

void reduceAnyOrder(const double* xs, const double* ys, std::size_t count, const Mapping& m,
                    double visibleLeft, double visibleRight, Polylines& out)
{
    // The open group covers groupLo <= px < groupHi; both are infinite while
    // no group is open so that every point takes the slow path.
    bool open = false;
    double groupLo = INFINITY;
    double groupHi = -INFINITY;
    ColumnGroup group{0, 0, 0, 0, false};
    double lowY = 0.0;
    double highY = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double px = m.px(xs, i);
        const double py = m.py(ys, i);
        // py - py is 0 only for a finite py; a non-finite px fails the bounds.
        if (px >= groupLo && px < groupHi && py - py == 0.0) {
            // Compared as data, not pixels: two values may share a pixel.
            const double y = ys[i];
            const bool lower = y < lowY;
            const bool higher = y > highY;
            lowY = lower ? y : lowY;
            group.low = lower ? i : group.low;
            highY = higher ? y : highY;
            group.high = higher ? i : group.high;
            group.last = i;
            continue;
        }
        if (open)
            appendGroup(out, group, m, xs, ys);
        if (!std::isfinite(px) || !std::isfinite(py)) {
            open = false;
            groupLo = INFINITY;
            groupHi = -INFINITY;
            continue;
        }
        if (!open)
            out.startLine();
        open = true;
        group = ColumnGroup{i, i, i, i, false};
        lowY = highY = ys[i];
        if (px < visibleLeft) {
            groupLo = -INFINITY;
            groupHi = visibleLeft;
            group.offView = true;
        } else if (px >= visibleRight) {
            groupLo = visibleRight;
            groupHi = INFINITY;
            group.offView = true;
        } else {
            groupLo = std::floor(px);
            groupHi = std::min(groupLo + 1.0, visibleRight);
        }
    }
    if (open)
        appendGroup(out, group, m, xs, ys);
}

// The first index after `begin` whose pixel is not below `bound`, for
// ascending x whose pixel at `begin` is below it: galloping, so a group of
// k points costs about log k steps.
std::size_t firstNotBelow(const double* xs, std::size_t begin, std::size_t count, const Mapping& m,
                          double bound)
{
    std::size_t lo = begin;
    std::size_t step = 1;
    while (lo + step < count && m.px(xs, lo + step) < bound) {
        lo += step;
        step *= 2;
    }
    std::size_t hi = std::min(lo + step, count);
    // Now px(lo) < bound, and hi is the answer or past it.
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (m.px(xs, mid) < bound)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// The first index of the lowest and of the highest of ys[begin, end), all
// finite. Values first, in four independent lanes so that the loop runs at
// the speed of memory; the indices then come from the few cached values.
std::pair<std::size_t, std::size_t> lowestAndHighest(const double* ys, std::size_t begin, std::size_t end)
{
    double low[4] = {ys[begin], ys[begin], ys[begin], ys[begin]};
    double high[4] = {ys[begin], ys[begin], ys[begin], ys[begin]};
    std::size_t i = begin;
    for (; i + 4 <= end; i += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            low[lane] = std::min(low[lane], ys[i + lane]);
            high[lane] = std::max(high[lane], ys[i + lane]);
        }
    }
    for (; i < end; ++i) {
        low[0] = std::min(low[0], ys[i]);
        high[0] = std::max(high[0], ys[i]);
    }
    const double lowest = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
    const double highest = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
    return {static_cast<std::size_t>(std::find(ys + begin, ys + end, lowest) - ys),
            static_cast<std::size_t>(std::find(ys + begin, ys + end, highest) - ys)};
}

// Same result as reduceAnyOrder for ascending finite data, reading each y
// once and x only where a column starts.
void reduceAscending(const double* xs, const double* ys, std::size_t count, const Mapping& m,
                     double visibleLeft, double visibleRight, Polylines& out)
{
    if (count == 0)
        return;
    out.startLine();
    std::size_t begin = 0;
    while (begin < count) {
        const double px = m.px(xs, begin);
        double groupHi = INFINITY;
        bool offView = true;
        if (px < visibleLeft) {
            groupHi = visibleLeft;
        } else if (px < visibleRight) {
            groupHi = std::min(std::floor(px) + 1.0, visibleRight);
            offView = false;
        }
        const std::size_t end = groupHi == INFINITY ? count : firstNotBelow(xs, begin, count, m, groupHi);
        ColumnGroup group{begin, begin, begin, end - 1, offView};
        if (!offView) {
            const auto [low, high] = lowestAndHighest(ys, begin, end);
            group.low = low;
            group.high = high;
        }
        appendGroup(out, group, m, xs, ys);
        begin = end;
    }
}

} // namespace

void reduceToPixelColumns(const double* xs, const double* ys, std::size_t count,
                          const AxisMapping& xMapping, const AxisMapping& yMapping,
                          double visibleLeft, double visibleRight, bool ascendingAndFinite,
                          Polylines& out)
{
    const Mapping m{xMapping, yMapping};
    // Ascending x gives ascending pixels only on an axis that grows rightwards.
    if (ascendingAndFinite && xMapping.scale() > 0.0 && xMapping.isFinite() && yMapping.isFinite())
        reduceAscending(xs, ys, count, m, visibleLeft, visibleRight, out);
    else
        reduceAnyOrder(xs, ys, count, m, visibleLeft, visibleRight, out);
}

} // namespace chart
