/*
 * Takes a curve's lines off the chart and holds them through guarded pointers, so that the same
 * objects can go back later or be deleted with this one. The code relies on the curve's own series
 * being first in the list.
 */
#include "app/legend/removed_curve.h"

#include "app/curves/curve.h"
#include "chart/chart.h"
#include "chart/line_series.h"

namespace app {

RemovedCurve::RemovedCurve(chart::TChart& chart, chart::TLineSeries& series, int place, int colorIndex)
    : m_chart(&chart), m_place(place), m_colorIndex(colorIndex), m_shown(series.isVisible())
{
    const Curve* curve = Curve::of(series);
    const std::vector<chart::TLineSeries*> lines = curve ? curve->lines() : std::vector<chart::TLineSeries*>{&series};
    for (chart::TLineSeries* line : lines) {
        // Only a line the chart gave up is held, so no other is put back or deleted here.
        if (chart.takeSeries(line))
            m_lines.emplace_back(line);
    }
}

RemovedCurve::~RemovedCurve()
{
    if (m_broughtBack)
        return;
    // The extra lines first: they belong to the curve on the series.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line)
        delete line->data();
}

chart::TLineSeries* RemovedCurve::series() const
{
    return m_lines.empty() ? nullptr : m_lines.front().data();
}

Curve* RemovedCurve::curve() const
{
    const chart::TLineSeries* line = series();
    return line ? Curve::of(*line) : nullptr;
}

chart::TLineSeries* RemovedCurve::bringBack(const chart::TLineSeries* before)
{
    if (!m_chart || !series())
        return nullptr;
    m_chart->insertSeries(m_chart->indexOf(before), series());
    // From 1, as the first line has just gone in at its own place.
    for (std::size_t i = 1; i < m_lines.size(); ++i) {
        if (m_lines[i])
            m_chart->insertSeries(std::size_t(m_chart->SeriesCount()), m_lines[i]);
    }
    m_broughtBack = true;
    return series();
}

} // namespace app
