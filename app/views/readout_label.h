#pragma once

#include "app/views/time_domain_axes.h"
#include "app/views/view.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QLabel;

namespace chart {
class TChart;
}

namespace app {

// The cursor read-out on the chart: the view's reading of the pointer while
// it is inside the plotting area, nothing elsewhere (below the plot the
// values would be ones no curve can have). It follows every new mapping of
// the chart (zoom, pan, a restored view, another view) at the pointer's
// place without waiting for the mouse to move; while a marker line is
// dragged it names the marker and its frequency (its distance or time in
// the time-domain view). On the Smith chart, where
// it lies over the grid, it has a background and names the curve it reads.
// With Shift held (pressed or let go while the pointer stays) it shows what
// an analyser shows of the nearest curve at the pointer's frequency, on a
// ground of its own beside the pointer.
class ReadoutLabel : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<View()> view;
        // Whether curves are plotted: without them there is nothing to read.
        std::function<bool()> plotted;
        std::function<char()> decimalSeparator;
        std::function<TimeDomainAxes()> timeDomainAxes;
        // What the view shows; none: the quantities themselves.
        std::function<Measure()> measure;
    };
    ReadoutLabel(chart::TChart& chart, QLabel& label, Sources sources);

    // `keys` as the pointer's move came with them.
    void showAt(const QPoint& pixel, Qt::KeyboardModifiers keys = Qt::NoModifier);
    void clear();
    // Reads again where the pointer is now, if it is over the chart.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QPoint& pixel);
    // False where the analyser's lines have nothing to read.
    bool showAnalyser(const QPoint& pixel);
    void showMarker(int index, double across);
    void place(const QPoint& pixel);
    void setBackground(bool shown);
    Measure shownMeasure() const;

    chart::TChart& m_chart;
    QLabel& m_label;
    Sources m_sources;
    bool m_shiftHeld = false;
};

} // namespace app
