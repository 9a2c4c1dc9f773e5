#pragma once

#include "app/derived/derived_recipe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace chart {
class TChart;
}

namespace app {

class Curve;
class LegendPanel;

// The curves made from other curves (a matched curve, ...), shared by every
// kind: each is a curve like a file's (views, markers, tables, pictures,
// CSV, sessions, rename, colour, hide) whose sweep its recipe works out from
// its sources, again whenever they change. Removing a source removes the
// curves made from it too, and an undo brings them back together; F5 reads
// the sources again and these follow.
class DerivedCurves : public QObject {
    Q_OBJECT
public:
    // A new empty curve called `name` at the legend's end, shown in the view
    // and against the system impedance of now.
    using NewCurve = std::function<Curve*(const QString& name)>;

    // Tells `legend` which curves go with a curve removed.
    DerivedCurves(QObject* parent, const chart::TChart& chart, LegendPanel& legend, NewCurve newCurve);

    // Works `recipe` out from `sources` and adds it as a new curve at the
    // legend's end. Throws DerivedError, or std::bad_alloc, with nothing
    // added.
    Curve& add(std::shared_ptr<const DerivedRecipe> recipe, const std::vector<Curve*>& sources);

    // Every curve on the chart made from `source`, or from a curve made from
    // it, and so on, in load order.
    std::vector<const Curve*> madeFrom(const Curve& source) const;

    void setDecimalSeparator(char decimalSeparator);

private:
    const chart::TChart& m_chart;
    LegendPanel& m_legend;
    NewCurve m_newCurve;
    char m_decimalSeparator = '.';
};

} // namespace app
