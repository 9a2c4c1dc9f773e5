// libFuzzer target: the chart's way from data to pixels (mapping, reduction
// to pixel columns, clipping, the curve layer) with random views, deep zooms
// included, and random points; and the Smith chart's: the view at equal
// scale, the grid's circles and the reduction of curves in no x order. The
// sanitizers catch any out-of-range conversion; the checks below catch points
// clipped outside the layer, a line across the view that is not drawn, and
// a Smith view that is not at equal scale.

#include "chart/axis_mapping.h"
#include "chart/circle_arcs.h"
#include "chart/curve_raster.h"
#include "chart/curve_reduction.h"
#include "chart/data_extent.h"
#include "chart/equal_scale.h"
#include "chart/plane_reduction.h"
#include "chart/polyline_clip.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr int kDataInset = 4;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A view as the chart makes one: ordered, non-empty and finite.
chart::Interval viewFrom(FuzzedDataProvider& input)
{
    chart::DataExtent ends;
    const double centre = input.ConsumeFloatingPoint<double>();
    if (input.ConsumeBool()) {
        // A deep zoom: a narrow view around a value.
        const double halfWidth = std::ldexp(1.0, input.ConsumeIntegralInRange(-1074, 60));
        ends.add(centre - halfWidth);
        ends.add(centre + halfWidth);
    } else {
        ends.add(centre);
        ends.add(input.ConsumeFloatingPoint<double>());
    }
    return chart::fullViewInterval(ends, chart::AxisRange());
}

// A value near the view, far off it, or anything at all.
double valueFrom(FuzzedDataProvider& input, const chart::Interval& view)
{
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: return view.lo + input.ConsumeProbability<double>() * (view.hi / 2 - view.lo / 2) * 2;
    case 1: return view.lo - std::ldexp(view.hi - view.lo, input.ConsumeIntegralInRange(-10, 200));
    case 2: return view.hi + std::ldexp(view.hi - view.lo, input.ConsumeIntegralInRange(-10, 200));
    case 3: return input.PickValueInArray({std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(), 0.0, -0.0});
    default: return input.ConsumeFloatingPoint<double>();
    }
}

bool ascendingAndFinite(const std::vector<double>& xs, const std::vector<double>& ys)
{
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]) || (i > 0 && xs[i] < xs[i - 1]))
            return false;
    }
    return true;
}

void checkInside(const chart::Polylines& lines, const QRectF& clip)
{
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        for (std::size_t i = 0; i < lines.lineLength(line); ++i) {
            const QPointF& p = lines.line(line)[i];
            check(p.x() >= clip.left() && p.x() <= clip.right() && p.y() >= clip.top() && p.y() <= clip.bottom());
        }
    }
}

struct Picture {
    QSize size;
    chart::AxisMapping x;
    chart::AxisMapping y;
    QRectF clip;
    int penWidth;
};

// The layer with the curve through the points, after checking every step.
QImage draw(const Picture& picture, const std::vector<double>& xs, const std::vector<double>& ys)
{
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const int column = picture.x.toImage(xs[i]);
        const int row = picture.y.toImage(ys[i]);
        check(std::abs(column) <= 100000000 && std::abs(row) <= 100000000);
        static_cast<void>(picture.x.toGraph(picture.x.toPixel(xs[i])));
    }
    chart::Polylines reduced;
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), picture.x, picture.y, picture.clip.left(),
                                picture.clip.right(), ascendingAndFinite(xs, ys), reduced);
    chart::Polylines clipped;
    chart::clipPolylines(reduced, picture.clip, clipped);
    checkInside(clipped, picture.clip);
    chart::CurveRaster raster;
    raster.begin(picture.size);
    raster.draw(clipped, QPoint(0, 0), QPen(Qt::red, picture.penWidth));
    return raster.image();
}

// The Smith chart's plane: a wanted view widened to equal scale as the chart
// does, a circle of the grid or the dashed ones drawn through it, and a
// curve in no x order reduced, clipped and drawn dashed.
void fuzzSmithPlane(FuzzedDataProvider& input, const QSize& size, int penWidth)
{
    const chart::Interval wantedX = viewFrom(input);
    const chart::Interval wantedY = viewFrom(input);
    const double across = size.width() - 1 - 2 * kDataInset;
    const double up = size.height() - 1 - 2 * kDataInset;
    const chart::PlaneView view = chart::withEqualScale({wantedX, wantedY}, across, up, 1e-12);
    check(std::isfinite(view.x.lo) && std::isfinite(view.x.hi) && view.x.lo < view.x.hi);
    check(std::isfinite(view.y.lo) && std::isfinite(view.y.hi) && view.y.lo < view.y.hi);
    const auto x = chart::AxisMapping::fromPoints(view.x.lo, kDataInset, view.x.hi, kDataInset + across);
    const auto y = chart::AxisMapping::fromPoints(view.y.lo, kDataInset + up, view.y.hi, kDataInset);
    // Equal scale wherever the view's width is a sound number of doubles and
    // the double range left room to widen it.
    const double unitsAcross = view.x.hi / 2 - view.x.lo / 2;
    const double unitsUp = view.y.hi / 2 - view.y.lo / 2;
    const double roomy = std::numeric_limits<double>::max() / 4;
    const bool inRange =
        std::max({std::abs(view.x.lo), std::abs(view.x.hi), std::abs(view.y.lo), std::abs(view.y.hi)}) < roomy;
    if (inRange && unitsAcross > std::abs(view.x.lo) * 1e-9 && unitsUp > std::abs(view.y.lo) * 1e-9)
        check(std::abs(x.scale() + y.scale()) <= 1e-6 * std::abs(x.scale()));
    const QRectF clip = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1);

    chart::Polylines arcs;
    chart::LineLengths lengths;
    const chart::Circle circle{valueFrom(input, view.x), valueFrom(input, view.y),
                               std::abs(valueFrom(input, view.x))};
    const double from = input.ConsumeFloatingPointInRange<double>(-10.0, 10.0);
    chart::appendVisibleArc(circle, from, from + input.ConsumeFloatingPointInRange<double>(0.0, 6.2831853),
                            x, y, clip, arcs, &lengths);
    checkInside(arcs, clip);
    check(lengths.starts.size() == arcs.lineCount());
    check(arcs.pointCount() <= 100000);

    std::vector<double> xs;
    std::vector<double> ys;
    const int count = input.ConsumeIntegralInRange(0, 64);
    for (int i = 0; i < count; ++i) {
        xs.push_back(valueFrom(input, view.x));
        ys.push_back(valueFrom(input, view.y));
    }
    chart::Polylines reduced;
    chart::CoveredPixels covered;
    chart::reduceToCoveredPixels(xs.data(), ys.data(), xs.size(), x, y, clip, covered, reduced);
    check(reduced.pointCount() <= xs.size());
    chart::Polylines clipped;
    chart::LineLengths dashes;
    chart::clipPolylines(reduced, clip, clipped, &dashes);
    checkInside(clipped, clip);
    chart::CurveRaster raster;
    raster.begin(size);
    raster.draw(clipped, QPoint(0, 0), QPen(Qt::red, penWidth, Qt::DashLine), &dashes.starts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int mode = input.ConsumeIntegralInRange(0, 2);
    const bool crossing = mode == 1;
    Picture picture;
    picture.size = QSize(input.ConsumeIntegralInRange(10, 300), input.ConsumeIntegralInRange(10, 200));
    picture.penWidth = input.ConsumeIntegralInRange(1, 4);
    if (mode == 2) {
        fuzzSmithPlane(input, picture.size, picture.penWidth);
        return 0;
    }
    const chart::Interval viewX = viewFrom(input);
    const chart::Interval viewY = viewFrom(input);
    // Like the chart: the view's ends lie kDataInset inside the layer.
    picture.x = chart::AxisMapping::fromPoints(viewX.lo, kDataInset, viewX.hi, picture.size.width() - 1 - kDataInset);
    picture.y = chart::AxisMapping::fromPoints(viewY.lo, picture.size.height() - 1 - kDataInset, viewY.hi, kDataInset);
    const double reach = picture.penWidth + 1.0;
    picture.clip = QRectF(QPointF(0, 0), QSizeF(picture.size)).adjusted(-reach, -reach, reach, reach);

    std::vector<double> xs;
    std::vector<double> ys;
    if (crossing) {
        // A level line from beyond one side of the view to beyond the other
        // must cover every column between the view's ends.
        const double level = valueFrom(input, viewY);
        if (!(level >= viewY.lo && level <= viewY.hi))
            return 0;
        const double left = viewX.lo - std::ldexp(viewX.hi - viewX.lo, input.ConsumeIntegralInRange(-10, 200));
        const double right = viewX.hi + std::ldexp(viewX.hi - viewX.lo, input.ConsumeIntegralInRange(-10, 200));
        // Views narrower than the doubles can tell apart, and ends beyond the
        // double range in pixels, are not what this checks.
        const bool resolved = picture.x.toImage(viewX.lo) == kDataInset
                              && picture.x.toImage(viewX.hi) == picture.size.width() - 1 - kDataInset
                              && picture.y.toImage(viewY.lo) == picture.size.height() - 1 - kDataInset
                              && picture.y.toImage(viewY.hi) == kDataInset;
        if (!resolved || !std::isfinite(picture.x.toPixel(left)) || !std::isfinite(picture.x.toPixel(right)))
            return 0;
        const bool falling = input.ConsumeBool();
        xs = {falling ? right : left, falling ? left : right};
        ys = {level, level};
        const QImage layer = draw(picture, xs, ys);
        const int row = picture.y.toImage(level);
        for (int column = picture.x.toImage(viewX.lo) + 1; column < picture.x.toImage(viewX.hi); ++column) {
            bool painted = false;
            for (int r = std::max(row - 3, 0); r <= std::min(row + 3, layer.height() - 1); ++r)
                painted = painted || qAlpha(layer.pixel(column, r)) != 0;
            check(painted);
        }
        return 0;
    }
    const int count = input.ConsumeIntegralInRange(0, 64);
    for (int i = 0; i < count; ++i) {
        xs.push_back(valueFrom(input, viewX));
        ys.push_back(valueFrom(input, viewY));
    }
    draw(picture, xs, ys);
    return 0;
}
