/*
 * Adds curves worked out from other curves and finds, for a given source, the ones that depend on
 * it. No list of them is kept here: the curves on the chart are walked and each is asked for its
 * DerivedCurve link. The legend gets madeFrom() as a callback, and add() goes through the recipe,
 * the curve factory and the link in that order.
 */
#include "app/derived/derived_curves.h"

#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/derived/derived_curve.h"
#include "app/legend/legend_panel.h"

#include <QWidget>

#include <algorithm>
#include <new>

namespace app {

DerivedCurves::DerivedCurves(QObject* parent, const chart::TChart& chart, LegendPanel& legend, NewCurve newCurve)
    : QObject(parent), m_chart(chart), m_legend(legend), m_newCurve(std::move(newCurve))
{
    m_legend.setMadeFrom([this](const Curve& source) { return madeFrom(source); });
}

Curve& DerivedCurves::add(std::shared_ptr<const DerivedRecipe> recipe, const std::vector<Curve*>& sources)
{
    // Checked before anything is worked out, since a recipe reads through every pointer it is
    // given.
    if (sources.size() != recipe->sourceCount() || std::find(sources.begin(), sources.end(), nullptr) != sources.end())
        throw DerivedError(QStringLiteral("A %1 is made from %2 curve(s).")
                               .arg(recipe->kindName())
                               .arg(recipe->sourceCount())
                               .toStdString());
    const std::vector<const Curve*> from(sources.begin(), sources.end());
    // Worked out before the curve exists, so a recipe that throws leaves nothing to take back.
    touchstone::Sweep sweep = recipe->work(from);
    Curve* curve = m_newCurve(recipe->name(from, m_decimalSeparator));
    try {
        curve->replaceSweep(std::move(sweep));
    } catch (const std::bad_alloc&) {
        // The new curve already has its legend entry here, so it is discarded before the exception
        // goes on.
        m_legend.discard(m_legend.entryOf(curve));
        throw;
    }
    auto* link = new DerivedCurve(*curve, std::move(recipe), sources, m_decimalSeparator);
    // Connected ahead of updateName() below, so that a rename signalled there reaches the legend
    // too.
    connect(curve, &Curve::renamed, &m_legend, [this, curve] {
        if (LegendEntry* entry = m_legend.entryOf(curve))
            m_legend.showName(entry);
    });
    link->updateName();
    return *curve;
}

std::vector<const Curve*> DerivedCurves::madeFrom(const Curve& source) const
{
    std::vector<const Curve*> made;
    const std::vector<const Curve*> curves = curvesOnChart(m_chart);
    // A curve made from a curve made from the source comes later in load
    // order, but an undo may have put it back anywhere: go until none is new.
    for (bool grew = true; grew;) {
        // If B is made from A and A from the source, but the chart lists B first, pass one finds
        // A, pass two B, and pass three adds nothing and ends the loop.
        grew = false;
        for (const Curve* curve : curves) {
            const DerivedCurve* link = DerivedCurve::of(*curve);
            // Skipping curves already found makes each pass either grow the list or be the last.
            if (!link || std::find(made.begin(), made.end(), curve) != made.end())
                continue;
            const bool fromSource = link->isMadeFrom(source) ||
                                    std::any_of(made.begin(), made.end(),
                                                [link](const Curve* other) { return link->isMadeFrom(*other); });
            if (fromSource) {
                made.push_back(curve);
                grew = true;
            }
        }
    }
    // Curves were gathered in the order they were found, A before B in that case; sorting by
    // position on the chart gives B, A.
    std::sort(made.begin(), made.end(), [&curves](const Curve* a, const Curve* b) {
        return std::find(curves.begin(), curves.end(), a) < std::find(curves.begin(), curves.end(), b);
    });
    return made;
}

void DerivedCurves::setDecimalSeparator(char decimalSeparator)
{
    // Kept for curves added later; the loop then passes it to the links that exist now, which
    // reword their names.
    m_decimalSeparator = decimalSeparator;
    for (const Curve* curve : curvesOnChart(m_chart)) {
        if (DerivedCurve* link = DerivedCurve::of(*curve))
            link->setDecimalSeparator(decimalSeparator);
    }
}

} // namespace app
