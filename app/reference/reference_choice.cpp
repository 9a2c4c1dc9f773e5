#include "app/reference/reference_choice.h"

#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/legend/legend_panel.h"
#include "chart/chart.h"


namespace app {

ReferenceChoice::ReferenceChoice(LegendPanel& legend, chart::TChart& chart)
    : QObject(&chart), m_legend(legend), m_chart(chart)
{
    connect(&legend, &LegendPanel::referenceRequested, this, guarded(&chart, [this](LegendEntry* entry) {
                if (entry && entry->curve())
                    choose(*entry->curve());
                else
                    clear();
            }));
    // After the change is whole: a removal is still under way when the chart
    // tells of it.
    connect(&chart, &chart::TChart::seriesUpdated, this, &ReferenceChoice::follow, Qt::QueuedConnection);
}

Curve* ReferenceChoice::curve() const
{
    return isOnChart(m_curve) ? m_curve.data() : nullptr;
}

bool ReferenceChoice::isOnChart(const Curve* curve) const
{
    // Off the chart, it may be kept for an undo.
    return curve && m_chart.indexOf(curve->lines().front()) < std::size_t(m_chart.SeriesCount());
}

void ReferenceChoice::choose(Curve& curve)
{
    // The differences to a sweep of SWR alone would be made of its phase.
    if (!curve.sweep().facts.phaseKnown)
        return;
    m_file = curve.filePath();
    m_chosen = &curve;
    take(&curve);
}

void ReferenceChoice::clear()
{
    m_file.clear();
    m_chosen = nullptr;
    take(nullptr);
}

void ReferenceChoice::follow()
{
    // Without a reference, as while thousands of curves load, nothing to look at.
    if (m_file.isEmpty() && !m_chosen && !m_hadCurve)
        return;
    const std::vector<const Curve*> curves = curvesOnChart(m_chart);
    if (curves.empty()) {
        clear();
        return;
    }
    if (curve())
        return;
    // The curve chosen, back from an undo; else the first curve of its file in
    // load order, as the legend lists them. A curve made from others has none.
    Curve* found = isOnChart(m_chosen) ? m_chosen.data() : nullptr;
    for (auto candidate = curves.begin(); !found && !m_file.isEmpty() && candidate != curves.end(); ++candidate) {
        if ((*candidate)->filePath() == m_file)
            found = const_cast<Curve*>(*candidate);
    }
    // Told before the choice is seen to have no curve.
    if (m_curve && !found)
        emit removed(m_curve->legendName());
    take(found);
}

void ReferenceChoice::take(Curve* curve)
{
    // A curve destroyed with Clear plot has left the pointer empty already.
    if (curve == m_curve.data() && (curve || !m_hadCurve)) {
        markLegend();
        return;
    }
    disconnect(m_reflection);
    m_curve = curve;
    m_hadCurve = curve != nullptr;
    if (curve)
        m_reflection = connect(curve, &Curve::reflectionChanged, this, &ReferenceChoice::reflectionChanged);
    markLegend();
    emit changed();
}

void ReferenceChoice::markLegend()
{
    const Curve* reference = curve();
    for (int i = 0; i < m_legend.count(); ++i) {
        LegendEntry* entry = m_legend.entry(i);
        entry->setReference(reference && entry->curve() == reference);
    }
}

} // namespace app
