/*
 * Builds the submenu for choosing a band plan and keeps its check marks in step with
 * BandPlanChoice. A click goes to the choice, whose changed() signal comes back to showChoice; the
 * choice, not the menu, holds the state. Editing is only announced, through editRequested.
 */
#include "app/bands/band_menu.h"

#include "app/bands/band_plan_choice.h"
#include "app/menus/chart_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace app {

BandMenu::BandMenu(ChartMenu& menu, BandPlanChoice& choice)
    : QObject(&menu), m_choice(choice), m_menu(new QMenu(QStringLiteral("&Bands"), menu.menu()))
{
    m_menu->setObjectName(QStringLiteral("bandMenu"));
    auto* group = new QActionGroup(this);
    for (std::size_t i = 0; i < rf::presetPlans.size(); ++i) {
        const rf::PresetPlan plan = rf::presetPlans[i];
        QAction* action = m_menu->addAction(planTitle(plan));
        action->setObjectName(QStringLiteral("bands_") + planKey(plan));
        action->setCheckable(true);
        group->addAction(action);
        // Uses triggered, which setChecked() does not emit, so the marks set in showChoice do not
        // choose a plan again.
        connect(action, &QAction::triggered, this, [this, plan] { m_choice.choosePreset(plan); });
        // Stored at the plan's index in rf::presetPlans, which showChoice relies on. The array has
        // a fixed size, which must cover the number of presets.
        m_presetActions[i] = action;
    }
    m_ownTableAction = m_menu->addAction(QStringLiteral("Own table"));
    m_ownTableAction->setObjectName(QStringLiteral("bands_own"));
    m_ownTableAction->setCheckable(true);
    group->addAction(m_ownTableAction);
    connect(m_ownTableAction, &QAction::triggered, this, [this] { m_choice.chooseOwnTable(); });
    m_menu->addSeparator();
    QAction* edit = m_menu->addAction(QStringLiteral("&Edit bands..."));
    edit->setObjectName(QStringLiteral("bands_edit"));
    connect(edit, &QAction::triggered, this, &BandMenu::editRequested);

    showChoice();
    connect(&m_choice, &BandPlanChoice::changed, this, &BandMenu::showChoice);
    menu.addMenu(ChartMenu::Group::Bands, m_menu);
}

void BandMenu::showChoice()
{
    // While the own table is chosen this is empty and equals no preset, so the loop unchecks them
    // all and the last line checks the own table.
    const std::optional<rf::PresetPlan> preset = m_choice.preset();
    for (std::size_t i = 0; i < rf::presetPlans.size(); ++i)
        m_presetActions[i]->setChecked(preset == rf::presetPlans[i]);
    m_ownTableAction->setVisible(m_choice.ownTable().has_value());
    m_ownTableAction->setChecked(!preset);
}

} // namespace app
