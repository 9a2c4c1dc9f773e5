#pragma once

#include "app/views/view.h"
#include "rf/band_plan.h"

#include <QObject>
#include <QString>

#include <functional>

namespace chart {
class TChart;
}

namespace app {

// "20 m: 14.000 ... 14.350 MHz", as hovering a band bar tells it.
QString bandHoverText(const rf::Band& band, char decimalSeparator);

// The chart's tooltip over a band bar: the band's name and edges, shown as
// any tooltip is, once the pointer rests. Bars show only while curves are
// plotted, which `barsShown` tells.
class BandHover : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<View()> view;
        std::function<const rf::BandPlan&()> bands;
        std::function<bool()> barsShown;
        std::function<char()> decimalSeparator;
        // What the view shows; none: the quantities themselves.
        std::function<Measure()> measure;
    };
    BandHover(chart::TChart& chart, Sources sources);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    chart::TChart& m_chart;
    Sources m_sources;
};

} // namespace app
