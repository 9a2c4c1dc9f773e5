#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class DerivedCurves;
class MarkerControl;
class MatchWindow;

// "Match at marker..." in the chart's menu and in a marker's own menu: the
// match window for that marker (from the chart's menu, the one nearest the
// menu's place) and the visible curve drawn nearest the place at its
// frequency.
class MatchCommands : public QObject {
    Q_OBJECT
public:
    MatchCommands(QWidget* window, ChartMenu& menu, MarkerControl& markers, const chart::TChart& chart,
                  DerivedCurves& derived);

    MatchWindow* window() const { return m_window; }
    void setDecimalSeparator(char decimalSeparator);

    // Opens the window for `marker`, else the marker nearest `pixel`.
    void matchAt(const QPoint& pixel, std::optional<int> marker = std::nullopt);

private:
    MarkerControl& m_markers;
    const chart::TChart& m_chart;
    MatchWindow* m_window;
};

} // namespace app
