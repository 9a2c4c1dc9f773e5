#pragma once

#include "app/views/time_domain_axes.h"
#include "app/views/view.h"

#include <QObject>
#include <QString>

class QAction;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;

// What a view's axes are called: `across` the frequency axis (or whatever
// a view puts across), `up` the value axis. Both empty for none.
struct AxisTitles {
    QString across;
    QString up;
};

// Each view's titles, of its quantity or of the difference `measure`
// shows ("ΔVSWR", "|ΔΓ|"); the Smith chart has no axes to title. The
// time-domain view's follow what it shows.
AxisTitles axisTitlesOf(View view, const TimeDomainAxes& timeAxes = {}, Measure measure = Measure::Value);

// Whether `view` shows its titles: every view does but VSWR, which draws
// as it always has unless the user asks for them; a difference always
// names itself.
bool showsAxisTitles(View view, Measure measure, bool askedFor);

// "Axis titles" in the chart's menu: the VSWR view's titles on or off (off
// at first), kept in the user's settings; the chart shows the titles of the
// view it shows. A session sets them for what it shows without changing
// the user's setting.
class AxisTitleSwitch : public QObject {
    Q_OBJECT
public:
    AxisTitleSwitch(ChartMenu& menu, chart::TChart& chart);

    bool isOn() const { return m_on; }
    // As the user chooses it: kept in the settings.
    void choose(bool on);
    // For what shows now only.
    void setOn(bool on);
    // The choice kept in the settings; off without one.
    void restore();
    // Gives the chart the titles of `view` showing `measure`, as shown now.
    void apply(View view, Measure measure);
    void setTimeDomainAxes(const TimeDomainAxes& axes);

private:
    chart::TChart& m_chart;
    QAction* m_action;
    View m_view = View::Vswr;
    Measure m_measure = Measure::Value;
    TimeDomainAxes m_timeAxes;
    bool m_on = false;
};

} // namespace app
