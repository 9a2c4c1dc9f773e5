#pragma once

#include <QObject>

class QWidget;

namespace app {

class LegendWidth;

// The split between the chart and the legend: a thin handle on their
// border, which the user drags to widen or narrow the legend (a double
// click gives it its designed width back). The window lays out its
// controls as designed, then this moves the border to the width the user
// wants, scaled from 96 dpi to the window's resolution, leaving the chart
// room however narrow the window.
class LegendSplit : public QObject {
    Q_OBJECT
public:
    // `chart` and `legend` are children of `window`; `designFactor` scales
    // 120-dpi design pixels to the screen, as the anchored layout does.
    LegendSplit(QWidget& window, QWidget& chart, QWidget& legend, LegendWidth& width, double designFactor);

    // Once the anchored layout has placed chart and legend as designed.
    void apply();
    QWidget* handle() const { return m_handle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleEvent(QEvent* event);
    int deviceWidth(int widthAt96Dpi) const;
    int widthAt96Dpi(int deviceWidth) const;
    // The widest the legend may be now: the chart keeps its room.
    int widestNow() const;

    QWidget& m_window;
    QWidget& m_chart;
    QWidget& m_legend;
    LegendWidth& m_width;
    double m_factor;
    QWidget* m_handle;
    // The legend's width as the anchored layout gives it.
    int m_designedWidth = 0;
    // While dragged: the pointer's distance from the legend's left edge.
    int m_grip = 0;
    bool m_dragging = false;
};

} // namespace app
