#pragma once

#include "app/match/match_reading.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace chart {
class TChart;
}

namespace app {

class Curve;
class DerivedCurves;
class MarkerSet;

// "Match at marker": a tool window with every L-network that matches one
// curve at one marker's frequency, each with its schematic, its exact parts,
// the nearest E12 and E24 parts, the VSWR each gives there and the 2:1
// window around it; "Show matched curve" adds the curve through the network
// chosen. It follows the marker as it moves and the curves as they change.
class MatchWindow : public QWidget {
    Q_OBJECT
public:
    enum class Parts { Exact, E12, E24 };

    MatchWindow(QWidget* owner, const chart::TChart& chart, MarkerSet& markers, DerivedCurves& derived);

    // Shows the match of `curve` (null: the first one) at marker `marker`,
    // on top and active.
    void showFor(const Curve* curve, int marker);
    void setDecimalSeparator(char decimalSeparator);

    // What shows now.
    const Curve* curve() const { return m_curve; }
    std::optional<int> marker() const { return m_marker; }
    // None while no curve or marker is chosen.
    const std::optional<MatchReading>& reading() const { return m_reading; }
    // Why no networks show; empty while they do.
    QString problem() const;
    int chosenSolution() const;
    void chooseSolution(int index);
    void setParts(Parts parts);

    // The chosen network with the parts chosen (exact, E12 or E24) and the
    // typed Q, as a new curve; a Q that is not a number above 0 is refused
    // in the window and nothing is added.
    void showMatchedCurve();

private:
    void scheduleRefresh();
    void refresh();
    void fillChoices();
    void showReading();
    void addSolution(int index, const rf::LNetwork& network, const rf::PartQuality& quality);
    // The typed Q of coils and capacitors; none, with `problem` set, for a
    // field that is not empty and not a number above 0.
    std::optional<rf::PartQuality> typedQuality(QString& problem) const;
    QString number(double value, int decimals) const;
    QString megahertz(double value) const;
    QString ohms(double value) const;
    QString windowText(const std::optional<rf::Window2>& window) const;

    const chart::TChart& m_chart;
    MarkerSet& m_markers;
    DerivedCurves& m_derived;
    char m_decimalSeparator = '.';
    QPointer<Curve> m_curve;
    std::optional<int> m_marker;
    std::optional<MatchReading> m_reading;
    std::vector<QPointer<Curve>> m_curveChoices;

    QComboBox* m_curveBox;
    QComboBox* m_markerBox;
    QLabel* m_load;
    QLabel* m_problem;
    QWidget* m_solutions;
    QVBoxLayout* m_solutionLayout;
    std::vector<QRadioButton*> m_choices;
    QComboBox* m_partsBox;
    QLineEdit* m_coilQ;
    QLineEdit* m_capacitorQ;
    QLabel* m_qualityProblem;
    QPushButton* m_show;
    QTimer m_refresh;
    int m_chosen = 0;
    bool m_filling = false;
};

} // namespace app
