#include "curve_reduction.h"

#include <cmath>

namespace chart {

namespace {

// Far-away columns merge into one at each side; their segments lie outside
// any picture, so the merge changes nothing that shows.
long long columnOf(double pixelX)
{
    constexpr double kFar = 1e9;
    const double limited = pixelX < -kFar ? -kFar : (pixelX > kFar ? kFar : pixelX);
    // Shifted to positive so that truncation rounds down.
    return static_cast<long long>(limited + 2 * kFar);
}

struct ColumnGroup {
    std::size_t firstIndex = 0;
    std::size_t lowIndex = 0;
    std::size_t highIndex = 0;
    std::size_t lastIndex = 0;
    QPointF first, low, high, last;

    void start(std::size_t index, const QPointF& point)
    {
        firstIndex = lowIndex = highIndex = lastIndex = index;
        first = low = high = last = point;
    }

    void add(std::size_t index, const QPointF& point)
    {
        if (point.y() < low.y()) {
            low = point;
            lowIndex = index;
        } else if (point.y() > high.y()) {
            high = point;
            highIndex = index;
        }
        last = point;
        lastIndex = index;
    }

    void appendTo(Polylines& out) const
    {
        out.append(first);
        const bool lowFirst = lowIndex < highIndex;
        const std::size_t midIndex[2] = {lowFirst ? lowIndex : highIndex, lowFirst ? highIndex : lowIndex};
        const QPointF mid[2] = {lowFirst ? low : high, lowFirst ? high : low};
        for (int i = 0; i < 2; ++i) {
            if (midIndex[i] != firstIndex && midIndex[i] != lastIndex)
                out.append(mid[i]);
        }
        if (lastIndex != firstIndex)
            out.append(last);
    }
};

} // namespace

void reduceToPixelColumns(const double* xs, const double* ys, std::size_t count,
                          const AxisMapping& xMapping, const AxisMapping& yMapping,
                          Polylines& out)
{
    const double sx = xMapping.scale();
    const double ox = xMapping.offset();
    const double sy = yMapping.scale();
    const double oy = yMapping.offset();

    ColumnGroup group;
    bool open = false;
    long long column = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double px = sx * xs[i] + ox;
        const double py = sy * ys[i] + oy;
        if (!std::isfinite(px) || !std::isfinite(py)) {
            if (open)
                group.appendTo(out);
            open = false;
            continue;
        }
        const long long pointColumn = columnOf(px);
        if (open && pointColumn == column) {
            group.add(i, QPointF(px, py));
            continue;
        }
        if (open)
            group.appendTo(out);
        else
            out.startLine();
        group.start(i, QPointF(px, py));
        column = pointColumn;
        open = true;
    }
    if (open)
        group.appendTo(out);
}

} // namespace chart
