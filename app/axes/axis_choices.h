#pragma once

#include "app/axes/axes_state.h"
#include "app/views/view.h"

#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class ViewSwitch;

// The axes a user sets, in the chart's menu, in the views across frequency
// (not the Smith chart nor the time domain): "Log frequency", "Log VSWR
// axis" (the VSWR view's 1 ... 20 on a log scale) and "Axis ranges...",
// whose ranges are a zoom a click undoes, or with "Keep these ranges" the
// full view itself, held while files are loaded, cleared or reloaded. None is on at first, and
// none is kept in the settings: a session keeps them.
class AxisChoices : public QObject {
    Q_OBJECT
public:
    AxisChoices(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views,
                std::function<char()> decimalSeparator);

    AxesState state() const { return m_state; }
    void setState(const AxesState& state);

    void setLogFrequency(bool on);
    void setLogValue(bool on);
    // Opens "Axis ranges" and applies what it is left with.
    void askRanges();

private:
    // Gives the chart the scales and the held ranges of the view shown, and
    // the menu their state.
    void apply();

    QWidget* m_window;
    chart::TChart& m_chart;
    ViewSwitch& m_views;
    std::function<char()> m_decimalSeparator;
    AxesState m_state;
    QAction* m_logFrequency;
    QAction* m_logValue;
    QAction* m_ranges;
};

} // namespace app
