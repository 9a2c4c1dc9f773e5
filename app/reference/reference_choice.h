#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace chart {
class TChart;
}

namespace app {

class Curve;
class LegendPanel;

// The curve the others are compared with: "Use as reference" in a curve's
// legend menu chooses it, "No reference" ends the choice; at most one, its
// legend entry marked. The choice is of the file: F5 and another port keep
// it, and once the curve is removed the curve brought back by Undo remove,
// or else a curve of that file loaded again, is the reference again (a
// curve made from others only by the undo). A chart left without curves
// ends it.
class ReferenceChoice : public QObject {
    Q_OBJECT
public:
    ReferenceChoice(LegendPanel& legend, chart::TChart& chart);

    // The reference on the chart; null while there is none.
    Curve* curve() const;
    // The chosen file, absolute; empty for none.
    const QString& file() const { return m_file; }

    // A curve of SWR alone, with no phase, cannot be the reference.
    void choose(Curve& curve);
    void clear();

signals:
    // Another curve, or none, is the reference.
    void changed();
    // The reference's reflection is new: read again, another port, a feedline.
    void reflectionChanged();
    // The reference, named as the legend named it, left the chart while
    // other curves stay.
    void removed(const QString& name);

private:
    // Follows the curves on the chart: the reference gone, or back.
    void follow();
    void take(Curve* curve);
    void markLegend();
    bool isOnChart(const Curve* curve) const;

    LegendPanel& m_legend;
    chart::TChart& m_chart;
    QString m_file;
    // The curve chosen, kept while it is off the chart for an undo.
    QPointer<Curve> m_chosen;
    QPointer<Curve> m_curve;
    bool m_hadCurve = false;
    QMetaObject::Connection m_reflection;
};

} // namespace app
