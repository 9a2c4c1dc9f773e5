#pragma once

#include "app/views/time_domain_axes.h"
#include "app/views/view.h"
#include "app/views/view_state.h"
#include "rf/band_plan.h"
#include "chart/axis_range.h"

#include <QObject>

#include <array>
#include <optional>

class QAction;
class QMenu;

namespace chart {
class TChart;
}

namespace app {

class AxisTitleSwitch;
class ChartMenu;
class Curve;

// The view the chart shows and how the user changes it: a View submenu of
// checkable commands in the chart's menu, Ctrl+1 ... Ctrl+9 in the same
// order. Every curve on the chart shows the view's quantity, or with another
// measure its difference to a reference; curves made later are adopted into
// it. A zoom into the frequencies is kept across the
// views over frequency; the Smith chart's own zoom and the time-domain
// view's are not, and neither reaches the others. The frequency axis's range
// applies where the points have frequencies.
class ViewSwitch : public QObject {
    Q_OBJECT
public:
    ViewSwitch(ChartMenu& menu, chart::TChart& chart);

    View view() const { return m_view; }
    void setView(View view);

    Measure measure() const { return m_measure; }
    // The reference the differences are shown to; none with Measure::Value.
    const SharedReference& reference() const { return m_reference; }
    // Every curve shows `measure` against `reference` (none for Value), in
    // one step as setView(): lack of memory leaves everything as it was.
    // Also for a reference worked out anew (a reload, another reference).
    void setMeasure(Measure measure, SharedReference reference);

    // The submenu, where what belongs to the views joins them.
    QMenu* menu() const { return m_menu; }

    // Shows a curve just made as the view does, before its points come.
    void adopt(Curve& curve) const;

    // The band plan every curve on the chart and every curve adopted later
    // takes: the Smith chart draws their points thicker, and the key figures
    // are given for them.
    const rf::BandPlan& bands() const { return m_bands; }
    void setBands(const rf::BandPlan& bands);

    ViewState state() const;
    void setState(const ViewState& state);

    // "Axis titles": the chart shows the titles of the view it shows.
    AxisTitleSwitch& axisTitles() const { return *m_axisTitles; }

    // The range the first file gives the frequency axis.
    const chart::AxisRange& frequencyRange() const { return m_frequencyRange; }
    void setFrequencyRange(const chart::AxisRange& range);

    // What the time-domain view shows up and across; its titles follow.
    const TimeDomainAxes& timeDomainAxes() const { return m_timeAxes; }
    void setTimeDomainAxes(const TimeDomainAxes& axes);

signals:
    // What the chart shows changed: the view, or the measure.
    void viewChanged(app::View view);
    void timeDomainAxesChanged();

private:
    QAction* actionFor(View view) const;
    // Every curve worked out anew side by side, then the chart set up.
    void show(View view, Measure measure, SharedReference reference);

    chart::TChart& m_chart;
    View m_view = View::Vswr;
    Measure m_measure = Measure::Value;
    SharedReference m_reference;
    rf::BandPlan m_bands;
    // The frequencies a view over frequency was zoomed into, for the next one.
    std::optional<chart::Interval> m_keptFrequencies;
    chart::AxisRange m_frequencyRange;
    TimeDomainAxes m_timeAxes;
    QMenu* m_menu;
    std::array<QAction*, allViews.size()> m_actions{};
    AxisTitleSwitch* m_axisTitles;
};

} // namespace app
