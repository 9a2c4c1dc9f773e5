/*
 * Keeps one curve's points along with running facts about them: extents, drawable count and
 * whether x is ascending and finite. Points arrive singly through AddXY, which updates those facts
 * as it goes, or as a whole set through replacePoints, which takes them ready-made. Changes are
 * reported to the owner, if there is one, through seriesChanged; takePoints calls
 * forgetDataExtents instead and relies on a later replacePoints to report.
 */
#include "line_series.h"

#include "chart.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace chart {

TLineSeries::TLineSeries(TChart* owner) : QObject(owner), m_owner(owner)
{
    LinePen.setWidth(2);
}

void TLineSeries::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_owner)
        m_owner->seriesChanged();
}

void TLineSeries::setEmphasis(std::vector<IndexRange> ranges)
{
    m_emphasis = mergedRanges(std::move(ranges));
    if (m_owner)
        m_owner->seriesChanged();
}

QPen TLineSeries::emphasisPen() const
{
    // Works on a copy, so LinePen keeps its width: 2 gives 4 here, and 0 gives 3.
    QPen pen = LinePen;
    // Width 0 is a one-pixel pen.
    pen.setWidthF(std::max<qreal>(pen.widthF(), 1.0) + 2.0);
    return pen;
}

void TLineSeries::AddXY(double x, double y)
{
    // Must run before the push, while the last x is still the previous point's. Equal x are
    // allowed: 1, 2, 2 keeps the flag, 1, 3, 2 clears it until the points are replaced or removed.
    if (!std::isfinite(x) || !std::isfinite(y) || (!m_xs.empty() && x < m_xs[m_xs.size() - 1]))
        m_ascendingAndFinite = false;
    m_xs.push_back(x);
    m_ys.push_back(y);
    addToExtents(x, y);
    if (m_owner)
        m_owner->seriesChanged();
}

void TLineSeries::addToExtents(double x, double y)
{
    // A point that can be drawn nowhere must not stretch the view.
    if (std::isfinite(x) && std::isfinite(y)) {
        m_xExtent.add(x);
        m_yExtent.add(y);
        ++m_drawableCount;
    }
}

void TLineSeries::replacePoints(std::vector<double> xs, std::vector<double> ys)
{
    // The summary is complete before any member changes, so a failure there leaves the old points
    // in place.
    replacePoints(summarisePoints(LineValues(std::move(xs)), LineValues(std::move(ys))));
}

void TLineSeries::replacePoints(SeriesPoints points)
{
    m_xs = std::move(points.xs);
    m_ys = std::move(points.ys);
    m_breaks = std::move(points.breaks);
    m_xExtent = points.xExtent;
    m_yExtent = points.yExtent;
    m_drawableCount = points.drawableCount;
    m_ascendingAndFinite = points.ascendingAndFinite;
    ++m_clearCount;
    if (m_owner)
        m_owner->seriesChanged();
}

void TLineSeries::takePoints(std::vector<double>& xs, std::vector<double>& ys, std::vector<std::size_t>* breaks)
{
    xs = m_xs.takeOwn();
    ys = m_ys.takeOwn();
    if (breaks)
        breaks->swap(m_breaks);
    // After the swap this holds the caller's old entries, which must not become breaks of the
    // emptied series.
    m_breaks.clear();
    m_xExtent = DataExtent();
    m_yExtent = DataExtent();
    m_drawableCount = 0;
    m_ascendingAndFinite = true;
    if (m_owner)
        m_owner->forgetDataExtents();
}

void TLineSeries::Clear()
{
    m_xs = LineValues();
    m_ys = LineValues();
    m_breaks.clear();
    m_xExtent = DataExtent();
    m_yExtent = DataExtent();
    m_drawableCount = 0;
    m_ascendingAndFinite = true;
    m_emphasis.clear();
    ++m_clearCount;
    if (m_owner)
        m_owner->seriesChanged();
}

void TLineSeries::reserve(std::size_t count)
{
    try {
        // Shared values are copied into the series' own storage here, even if no point follows.
        m_xs.reserve(count);
        m_ys.reserve(count);
    } catch (const std::exception&) {
        // Only a hint.
    }
}

} // namespace chart
