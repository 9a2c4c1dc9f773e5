#include "curve_reduction.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
    double px(StridedValues xs, std::size_t i) const { return x.toPixel(xs[i]); }
    double py(StridedValues ys, std::size_t i) const { return y.toPixel(ys[i]); }
};

void appendGroup(Polylines& out, const ColumnGroup& g, const Mapping& m, StridedValues xs, StridedValues ys)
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

void reduceAnyOrder(StridedValues xs, StridedValues ys, std::size_t count, const Mapping& m, double visibleLeft,
                    double visibleRight, Polylines& out)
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
// ascending x whose pixel at `begin` is below it. Looked for first at
// `guess` (after `begin`), the end the last column's width gives: evenly
// spaced points then cost two reads a column, near the ones read next,
// rather than a gallop through memory not yet in the cache. From there, and
// without a guess, galloping: a group of k points costs about log k steps.
std::size_t firstNotBelow(StridedValues xs, std::size_t begin, std::size_t count, const Mapping& m, double bound,
                          std::size_t guess)
{
    // The answer lies in (lo, hi]; hi is count or a pixel not below bound.
    std::size_t lo = begin;
    std::size_t hi = count;
    if (guess < count && !(m.px(xs, guess) < bound)) {
        if (guess - 1 == begin || m.px(xs, guess - 1) < bound)
            return guess;
        hi = guess - 1;
        std::size_t step = 1;
        while (hi - lo > step && !(m.px(xs, hi - step) < bound)) {
            hi -= step;
            step *= 2;
        }
        if (hi - lo > step)
            lo = hi - step;
    } else {
        if (guess < count)
            lo = guess;
        std::size_t step = 1;
        while (lo + step < count && m.px(xs, lo + step) < bound) {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step, count);
    }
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
// finite, in one pass without a branch: four lanes, each with its own lowest
// and highest and where they first are, so that the loop runs at the speed
// of memory; the lanes are then put together, a tie going to the earlier
// point.
template <typename Values>
std::pair<std::size_t, std::size_t> lowestAndHighestOf(const Values& ys, std::size_t begin, std::size_t end)
{
    double low0 = ys[begin], low1 = low0, low2 = low0, low3 = low0;
    double high0 = low0, high1 = low0, high2 = low0, high3 = low0;
    std::size_t lowAt0 = begin, lowAt1 = begin, lowAt2 = begin, lowAt3 = begin;
    std::size_t highAt0 = begin, highAt1 = begin, highAt2 = begin, highAt3 = begin;
    const auto take = [](double y, std::size_t at, double& low, std::size_t& lowAt, double& high,
                         std::size_t& highAt) {
        lowAt = y < low ? at : lowAt;
        low = y < low ? y : low;
        highAt = y > high ? at : highAt;
        high = y > high ? y : high;
    };
    std::size_t i = begin;
    for (; i + 4 <= end; i += 4) {
        take(ys[i], i, low0, lowAt0, high0, highAt0);
        take(ys[i + 1], i + 1, low1, lowAt1, high1, highAt1);
        take(ys[i + 2], i + 2, low2, lowAt2, high2, highAt2);
        take(ys[i + 3], i + 3, low3, lowAt3, high3, highAt3);
    }
    for (; i < end; ++i)
        take(ys[i], i, low0, lowAt0, high0, highAt0);
    const auto lower = [](double a, std::size_t aAt, double b, std::size_t bAt) {
        return b < a || (b == a && bAt < aAt) ? std::make_pair(b, bAt) : std::make_pair(a, aAt);
    };
    const auto higher = [](double a, std::size_t aAt, double b, std::size_t bAt) {
        return b > a || (b == a && bAt < aAt) ? std::make_pair(b, bAt) : std::make_pair(a, aAt);
    };
    const auto lowA = lower(low0, lowAt0, low1, lowAt1);
    const auto lowB = lower(low2, lowAt2, low3, lowAt3);
    const auto highA = higher(high0, highAt0, high1, highAt1);
    const auto highB = higher(high2, highAt2, high3, highAt3);
    return {lower(lowA.first, lowA.second, lowB.first, lowB.second).second,
            higher(highA.first, highA.second, highB.first, highB.second).second};
}

std::pair<std::size_t, std::size_t> lowestAndHighest(StridedValues ys, std::size_t begin, std::size_t end)
{
    // A stride of one, the common case, reads as plain memory.
    return ys.stride == 1 ? lowestAndHighestOf(ys.first, begin, end) : lowestAndHighestOf(ys, begin, end);
}

// A hint that `value` is read soon, so that its memory is on its way while
// other work goes on; nothing else changes.
void prefetch(const double* value)
{
#if defined(__GNUC__)
    __builtin_prefetch(value);
#else
    static_cast<void>(value);
#endif
}

// Same result as reduceAnyOrder for ascending finite data, reading each y
// once and x only where a column starts. A column's group is written out
// while the next column is read: the x of its lowest and highest point,
// which nothing read yet, and the next column's first x are asked for
// ahead, so that their memory comes while the values of y are read.
void reduceAscending(StridedValues xs, StridedValues ys, std::size_t count, const Mapping& m, double visibleLeft,
                     double visibleRight, Polylines& out)
{
    if (count == 0)
        return;
    out.startLine();
    std::size_t begin = 0;
    // Of the last visible column; none yet.
    std::size_t lastWidth = 0;
    std::optional<ColumnGroup> waiting;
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
        const std::size_t guess = offView || lastWidth == 0 ? begin + 1 : begin + lastWidth;
        const std::size_t end = groupHi == INFINITY ? count : firstNotBelow(xs, begin, count, m, groupHi, guess);
        ColumnGroup group{begin, begin, begin, end - 1, offView};
        if (!offView) {
            lastWidth = end - begin;
            if (end + lastWidth < count)
                prefetch(&xs.first[(end + lastWidth) * xs.stride]);
            const auto [low, high] = lowestAndHighest(ys, begin, end);
            group.low = low;
            group.high = high;
            prefetch(&xs.first[low * xs.stride]);
            prefetch(&xs.first[high * xs.stride]);
        }
        if (waiting)
            appendGroup(out, *waiting, m, xs, ys);
        waiting = group;
        begin = end;
    }
    appendGroup(out, *waiting, m, xs, ys);
}

} // namespace

void reduceToPixelColumns(StridedValues xs, StridedValues ys, std::size_t count, const AxisMapping& xMapping,
                          const AxisMapping& yMapping, double visibleLeft, double visibleRight, bool ascendingAndFinite,
                          Polylines& out)
{
    const Mapping m{xMapping, yMapping};
    // Ascending x gives ascending pixels only on an axis that grows rightwards.
    if (ascendingAndFinite && xMapping.scale() > 0.0 && xMapping.isFinite() && yMapping.isFinite()) {
        // On a log axis the points at or below 0, all at the start, have no
        // pixel: the general way leaves them out too.
        if (xMapping.isLog()) {
            std::size_t placed = 0;
            for (std::size_t after = count; placed < after;) {
                const std::size_t middle = placed + (after - placed) / 2;
                if (xs[middle] > 0.0)
                    after = middle;
                else
                    placed = middle + 1;
            }
            xs = xs.from(placed);
            ys = ys.from(placed);
            count -= placed;
        }
        reduceAscending(xs, ys, count, m, visibleLeft, visibleRight, out);
    } else {
        reduceAnyOrder(xs, ys, count, m, visibleLeft, visibleRight, out);
    }
}

} // namespace chart
