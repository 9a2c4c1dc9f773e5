/*
 * Puts the averaging entry into the chart's menu and, when it is triggered, hands the curves
 * visible at that moment to the derived curves with a recipe made for their number. One helper
 * collects the curves both for enabling the entry as the menu opens and for the command, so the
 * two go by the same test. The chart and the derived curves are held by reference and must outlive
 * the command.
 */
#include "app/average/average_command.h"

#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/derived/average_recipe.h"
#include "app/derived/derived_curves.h"
#include "app/menus/chart_menu.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QWidget>

#include <memory>
#include <vector>

namespace app {

namespace {

// Series for which Curve::of gives null are skipped; the rest keep the chart's series order, which
// decides the first source.
std::vector<Curve*> visibleCurves(const chart::TChart& chart)
{
    std::vector<Curve*> curves;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        Curve* curve = Curve::of(*chart.Series(i));
        if (curve && curve->isVisible())
            curves.push_back(curve);
    }
    return curves;
}

} // namespace

AverageCommand::AverageCommand(QWidget* window, ChartMenu& menu, const chart::TChart& chart, DerivedCurves& derived)
    : QObject(window), m_chart(chart), m_derived(derived)
{
    auto* action = new QAction(QStringLiteral("A&verage of visible curves"), window);
    action->setObjectName(QStringLiteral("averageOfVisibleCurves"));
    connect(action, &QAction::triggered, this, guarded(window, [this] { averageVisibleCurves(); }));
    menu.addAction(ChartMenu::Group::Files, action);
    connect(&menu, &ChartMenu::aboutToShow, action,
            [this, action] { action->setEnabled(visibleCurves(m_chart).size() >= 2); });
}

void AverageCommand::averageVisibleCurves()
{
    // Collected and counted again, as this method is public and can run without the menu having
    // opened.
    const std::vector<Curve*> sources = visibleCurves(m_chart);
    if (sources.size() < 2)
        return;
    m_derived.add(std::make_shared<AverageRecipe>(sources.size()), sources);
}

} // namespace app
