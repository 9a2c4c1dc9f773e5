#pragma once

#include <QPointer>

#include <cstddef>
#include <vector>

namespace chart {
class TChart;
class TLineSeries;
} // namespace chart

namespace app {

class Curve;

// The curve the user removed last, off the chart but whole (its sweep, label,
// colour, port, feedline, hidden or not), until it is brought back or the
// next one takes its place. Its lines stay the chart's children, so they end
// with the chart at the latest.
class RemovedCurve {
public:
    // Takes every line of the curve of `series` off `chart`; it was the curve
    // at `place` in load order, with palette entry `colorIndex`.
    RemovedCurve(chart::TChart& chart, chart::TLineSeries& series, int place, int colorIndex);
    // Destroys the lines unless they were brought back.
    ~RemovedCurve();
    RemovedCurve(const RemovedCurve&) = delete;
    RemovedCurve& operator=(const RemovedCurve&) = delete;

    // Its curve; null once the chart is gone.
    Curve* curve() const;
    chart::TLineSeries* series() const;
    int place() const { return m_place; }
    int colorIndex() const { return m_colorIndex; }
    bool isShown() const { return m_shown; }

    // Puts the lines back: the curve's series just before `before` (a curve's
    // series on the chart), or after every series for none; its other lines
    // at the end. Null when the chart is gone.
    chart::TLineSeries* bringBack(const chart::TLineSeries* before);

private:
    QPointer<chart::TChart> m_chart;
    std::vector<QPointer<chart::TLineSeries>> m_lines;
    int m_place;
    int m_colorIndex;
    bool m_shown;
    bool m_broughtBack = false;
};

} // namespace app
