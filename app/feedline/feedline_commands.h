#pragma once

#include <QObject>

#include <optional>

class QAction;
class QWidget;

namespace chart {
class TChart;
}

namespace app {

class ChartMenu;
class Curve;
class LegendEntry;

// What the user does about feedlines: "System impedance..." in the chart
// menu's Feedline group, for every curve, and a curve's "Feedline..." from
// its legend entry. The system impedance lasts for the session, for curves
// loaded later too; by default each file's own reference shows.
class FeedlineCommands : public QObject {
    Q_OBJECT
public:
    // Dialogs open over `window`; the curves are on `chart`.
    FeedlineCommands(ChartMenu& menu, chart::TChart& chart, QWidget* window);

    // For the numbers in the dialogs.
    // The chart's note, which names the system impedance, is written with it.
    void setDecimalSeparator(char decimalSeparator);

    // Ohms; none: each file's own reference.
    std::optional<double> systemImpedance() const { return m_systemImpedance; }
    // Shows every curve against `ohms`.
    void setSystemImpedance(std::optional<double> ohms);
    // A curve just made takes the system impedance, before its points come.
    void adopt(Curve& curve) const;

    // Asks for the entry's feedline and shows its curve and name with it.
    void askFeedline(LegendEntry& entry);
    void askSystemImpedance();

    QAction* systemImpedanceAction() const { return m_systemImpedanceAction; }

private:
    chart::TChart& m_chart;
    QWidget* m_window;
    QAction* m_systemImpedanceAction;
    std::optional<double> m_systemImpedance;
    char m_decimalSeparator = '.';
};

} // namespace app
