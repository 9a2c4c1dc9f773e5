#pragma once

#include "curve_parts.h"
#include "data_extent.h"
#include "series_points.h"

#include <QColor>
#include <QObject>
#include <QPen>
#include <QString>

#include <cstddef>
#include <vector>

namespace chart {

class TChart;

// A curve: points joined in the order they were added, whatever their x,
// but for breaks() and points without finite values. Its x and y may be
// read from storage it shares (LineValues), such as a sweep's frequencies.
// Created with its chart as owner; the chart destroys it.
class TLineSeries : public QObject {
    Q_OBJECT
public:
    explicit TLineSeries(TChart* owner);

    QColor SeriesColor;
    QPen LinePen;
    bool ShowPoints = false;
    QString Title;

    // A hidden curve is not drawn, but still counts in the full view: hiding
    // or showing it never moves the axes.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Ranges of points whose segments are drawn with the thicker emphasisPen,
    // such as the points of a sweep inside a band; a range may reach past the
    // points there are. Clear() drops them with the points.
    const std::vector<IndexRange>& emphasis() const { return m_emphasis; }
    void setEmphasis(std::vector<IndexRange> ranges);
    // LinePen two pixels wider.
    QPen emphasisPen() const;

    // Appends a point and schedules a repaint of the owning chart.
    void AddXY(double x, double y);
    // Removes every point (the pens and title stay) and schedules a repaint.
    void Clear();
    // Takes `xs` and `ys` (of one length) as the whole new set of points,
    // moved in: it cannot fail half-way.
    void replacePoints(std::vector<double> xs, std::vector<double> ys);
    // The same for points summarised beforehand, without a pass over them.
    void replacePoints(SeriesPoints points);
    // Hands out the storage of values of the series' own that nothing else
    // shares (empty for others), so that the next points can be written into
    // memory already in use instead of fresh pages; the series is empty
    // until replacePoints() gives it points again, and nothing is scheduled.
    void takePoints(std::vector<double>& xs, std::vector<double>& ys, std::vector<std::size_t>* breaks = nullptr);
    // Room for `count` points in all, so that a big load grows its storage
    // once instead of copying it at every doubling. Only a hint: without the
    // memory for it, points are stored as they come.
    void reserve(std::size_t count);
    std::size_t Count() const { return m_xs.size(); }
    // How often the points were removed or replaced; a cached picture of the
    // curve is stale when this changed.
    std::size_t clearCount() const { return m_clearCount; }
    double XValue(std::size_t index) const { return m_xs[index]; }
    double YValue(std::size_t index) const { return m_ys[index]; }
    const LineValues& xs() const { return m_xs; }
    const LineValues& ys() const { return m_ys; }
    // The points not joined to the point before them, ascending.
    const std::vector<std::size_t>& breaks() const { return m_breaks; }

    // Smallest and largest x and y of the points that can be drawn: a point
    // with a coordinate that is infinite or not a number is left out.
    const DataExtent& xExtent() const { return m_xExtent; }
    const DataExtent& yExtent() const { return m_yExtent; }
    // How many points can be drawn, both coordinates finite.
    std::size_t drawableCount() const { return m_drawableCount; }
    // True while x has never fallen and every value is finite, as in a sweep;
    // such a curve is drawn faster.
    bool isAscendingAndFinite() const { return m_ascendingAndFinite; }

private:
    void addToExtents(double x, double y);

    TChart* m_owner;
    LineValues m_xs;
    LineValues m_ys;
    std::vector<std::size_t> m_breaks;
    DataExtent m_xExtent;
    DataExtent m_yExtent;
    std::size_t m_drawableCount = 0;
    bool m_ascendingAndFinite = true;
    std::size_t m_clearCount = 0;
    bool m_visible = true;
    std::vector<IndexRange> m_emphasis;
};

} // namespace chart
