/*
 * Finds the marker or the curve nearest a pixel. For a curve and a frequency, placesAt() gives the
 * pixels where its lines pass, distance() measures from them in the way that suits the kind of
 * chart, and both searches keep the smallest result.
 */
#include "app/markers/marker_pick.h"

#include "app/curves/curve.h"
#include "app/curves/shown_points.h"
#include "chart/chart.h"
#include "rf/reflection_interpolation.h"

#include <cmath>
#include <limits>
#include <memory>

namespace app {

namespace {

// Where the curve's lines show at `frequency`, in pixels: the value each
// line has there, worked out as the view works out its points.
std::vector<QPointF> placesAt(const chart::TChart& chart, const Curve& curve, double frequency)
{
    const Quantity quantity = curve.quantity();
    const touchstone::Sweep& from = curve.reflectionFor(quantity);
    const std::optional<std::complex<double>> gamma = rf::ReflectionInterpolation(from.points).at(frequency);
    if (!gamma)
        return {};
    // A sweep of this one interpolated point goes through the same conversion as whole sweeps,
    // with the facts of its source.
    touchstone::Sweep one;
    one.facts = from.facts;
    one.points.push_back({frequency, *gamma});
    const auto shared = std::make_shared<const touchstone::Sweep>(std::move(one));
    const SummarisedPoints shown = summarised(shownPoints(*shared, quantity), shared);
    std::vector<QPointF> places;
    const auto add = [&](const chart::SeriesPoints& line) {
        // Values that are not finite have no pixel and are left out.
        for (std::size_t i = 0; i < line.xs.size() && i < line.ys.size(); ++i) {
            if (std::isfinite(line.xs[i]) && std::isfinite(line.ys[i]))
                places.emplace_back(chart.XGraphToImage(line.xs[i]), chart.YGraphToImage(line.ys[i]));
        }
    };
    add(shown.line);
    add(shown.secondLine);
    return places;
}

double distance(const chart::TChart& chart, const QPointF& place, const QPoint& pixel)
{
    // Across, the marker's line is where the pointer is.
    if (chart.kind() == chart::ChartKind::Cartesian)
        return std::abs(place.y() - pixel.y());
    // A ring 3 pixels across and 4 down is 5 away.
    return std::hypot(place.x() - pixel.x(), place.y() - pixel.y());
}

} // namespace

std::optional<int> markerNearest(const chart::TChart& chart, const std::vector<const Curve*>& curves,
                                 const std::vector<Marker>& markers, const QPoint& pixel)
{
    std::optional<int> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const Marker& marker : markers) {
        double away = std::numeric_limits<double>::infinity();
        if (chart.kind() == chart::ChartKind::Cartesian) {
            // The marker is an upright line here, so only the gap across counts and the curves are
            // not needed.
            away = std::abs(chart.XGraphToImage(marker.frequency) - pixel.x());
        } else {
            for (const Curve* curve : curves) {
                for (const QPointF& ring : placesAt(chart, *curve, marker.frequency))
                    away = std::min(away, distance(chart, ring, pixel));
            }
        }
        // The first marker is taken even at infinite distance, so the result is empty only when
        // there are no markers. On a tie the earlier one stays.
        if (!nearest || away < best) {
            nearest = marker.number;
            best = away;
        }
    }
    return nearest;
}

const Curve* curveNearestAt(const chart::TChart& chart, const std::vector<const Curve*>& curves, double frequency,
                            const QPoint& pixel)
{
    const Curve* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const Curve* curve : curves) {
        for (const QPointF& place : placesAt(chart, *curve, frequency)) {
            const double away = distance(chart, place, pixel);
            // A curve without a place at this frequency cannot win, and null comes back when none
            // has one.
            if (away < best) {
                best = away;
                nearest = curve;
            }
        }
    }
    return nearest;
}

} // namespace app
