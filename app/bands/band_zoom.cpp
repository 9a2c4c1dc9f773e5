/*
 * Tells which bands the curves' VSWR spans touch, and sets the chart's axes to show one band.
 * zoomToBand() widens the band to a frequency range and then goes by the view: a Smith chart is
 * framed by the reflection points in that range, a VSWR axis gets fixed limits, and any other axis
 * is fitted to the visible lines.
 */
#include "app/bands/band_zoom.h"

#include "app/curves/curve.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// The lowest and highest values seen, if any.
struct Extent {
    // Starting with the ends reversed lets the first finite value set both, and lo > hi then means
    // that nothing was taken.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void take(double value)
    {
        if (!std::isfinite(value))
            return;
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    bool empty() const { return lo > hi; }
    // With a twentieth of the width each side; a single value gets room of
    // its own size, so that it shows mid-axis.
    chart::Interval withRoom() const
    {
        // Values from 2 to 6 get 0.2 each side, so 1.8 to 6.2. A lone 40 gives 38 to 42, and a
        // lone 0 gets 0.001 each side, so that the width is not zero.
        const double room = hi > lo ? (hi - lo) / 20 : std::max(std::abs(lo) / 20, 1e-3);
        return {lo - room, hi + room};
    }
};

bool within(double value, const chart::Interval& range)
{
    return value >= range.lo && value <= range.hi;
}

// The values the visible lines take over `frequencies`.
Extent shownValues(const chart::TChart& chart, const chart::Interval& frequencies)
{
    Extent values;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const chart::TLineSeries& series = *chart.Series(i);
        if (!series.isVisible())
            continue;
        // Only points inside the range count; a line crossing it between two points outside adds
        // nothing.
        for (std::size_t point = 0; point < series.Count(); ++point) {
            if (within(series.XValue(point), frequencies))
                values.take(series.YValue(point));
        }
    }
    return values;
}

void zoomSmithToBand(chart::TChart& chart, const chart::Interval& frequencies, const std::vector<const Curve*>& curves)
{
    Extent re;
    Extent im;
    for (const Curve* curve : curves) {
        for (const touchstone::ReflectionPoint& point : curve->shownReflection().points) {
            if (within(point.frequency, frequencies)) {
                re.take(point.gamma.real());
                im.take(point.gamma.imag());
            }
        }
    }
    // An empty extent has no usable limits: withRoom() would subtract infinity from infinity.
    if (re.empty() || im.empty())
        return;
    chart.zoomTo(re.withRoom(), im.withRoom());
}

} // namespace

namespace {

using Spans = std::vector<std::pair<double, double>>;

Spans spansOf(const std::vector<const Curve*>& curves)
{
    Spans spans;
    for (const Curve* curve : curves) {
        // The ends are put in order because reachedByOne() needs the lower one first.
        if (const auto span = curve->vswrSpan())
            spans.emplace_back(std::min(span->first, span->second), std::max(span->first, span->second));
    }
    return spans;
}

bool reachedByOne(const rf::Band& band, const Spans& spans)
{
    return std::any_of(spans.begin(), spans.end(), [&band](const std::pair<double, double>& span) {
        // Touching at an edge is enough: a band from 14.0 to 14.35 is reached by a span from 14.35
        // to 30.
        return band.lower <= span.second && band.upper >= span.first;
    });
}

} // namespace

rf::BandPlan bandsReached(const rf::BandPlan& bands, const std::vector<const Curve*>& curves)
{
    const Spans spans = spansOf(curves);
    rf::BandPlan reached;
    for (const rf::Band& band : bands) {
        if (reachedByOne(band, spans))
            reached.push_back(band);
    }
    return reached;
}

bool anyBandReached(const rf::BandPlan& bands, const std::vector<const Curve*>& curves)
{
    const Spans spans = spansOf(curves);
    return std::any_of(bands.begin(), bands.end(), [&spans](const rf::Band& band) { return reachedByOne(band, spans); });
}

chart::Interval bandZoomFrequencies(const rf::Band& band)
{
    // A band from 14.0 to 14.35 has a margin of 0.0175 and shows as 13.9825 to 14.3675.
    const double margin = (band.upper - band.lower) / 20;
    return {band.lower - margin, band.upper + margin};
}

void zoomToBand(chart::TChart& chart, View view, const rf::Band& band, const std::vector<const Curve*>& curves,
                Measure measure)
{
    const chart::Interval frequencies = bandZoomFrequencies(band);
    if (isSmithChart(view, measure)) {
        zoomSmithToBand(chart, frequencies, curves);
        return;
    }
    if (showsVswrAxis(view, measure)) {
        chart.zoomTo(frequencies, {1, 3});
        return;
    }
    const Extent values = shownValues(chart, frequencies);
    // The frequency axis is zoomed even where no visible line has a value; the value axis then
    // takes its full range.
    chart.zoomTo(frequencies, values.empty() ? chart.fullViewY() : values.withRoom());
}

} // namespace app
