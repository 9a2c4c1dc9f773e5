/*
 * Keeps which band plan is in force and mirrors it in the user's settings. An empty `m_preset`
 * means the own table is in force, so it may be empty only while `m_ownTable` holds a table;
 * bands() dereferences on that ground. A choice sets the state first, then saves, then announces,
 * and it announces only a real change. Restoring reads both settings and writes neither.
 */
#include "app/bands/band_plan_choice.h"

#include "app/common/native_paths.h"
#include "app/settings/user_settings.h"
#include "rf/band_file.h"
#include "rf/band_row.h"

#include <QSettings>

#include <algorithm>
#include <memory>

namespace app {

namespace {

const QString planSetting = QStringLiteral("bands/plan");
const QString ownTableSetting = QStringLiteral("bands/ownTable");
// The plan setting's value while the own table is chosen; no preset has it.
const QString ownTableValue = QStringLiteral("own");

// Names and edges are compared exactly and in order, so the same bands in another order make a
// different plan.
bool samePlan(const rf::BandPlan& a, const rf::BandPlan& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const rf::Band& x, const rf::Band& y) {
               return x.name == y.name && x.lower == y.lower && x.upper == y.upper;
           });
}

// A table that no longer reads (edited by hand, say, or grown past the
// cap) is told, naming where it is, and left out.
std::optional<rf::BandPlan> ownTableIn(const QSettings& settings)
{
    if (!settings.contains(ownTableSetting))
        return std::nullopt;
    try {
        return rf::parseBandFile(settings.value(ownTableSetting).toString().toStdString());
    } catch (const rf::BandFileError& error) {
        const QString where = error.line() > 0 ? QStringLiteral(" (line %1)").arg(error.line()) : QString();
        tellSettingsProblem(QStringLiteral("The own band table in the settings \"%1\" cannot be used%2: %3; "
                                           "the built-in plan shows instead")
                                .arg(shownFileName(settingsFileName()), where, QString::fromStdString(error.what())));
        return std::nullopt;
    }
}

} // namespace

QString planTitle(rf::PresetPlan plan)
{
    const std::string_view title = rf::presetTitle(plan);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString planKey(rf::PresetPlan plan)
{
    const std::string_view key = rf::presetKey(plan);
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

BandPlanChoice::BandPlanChoice(QObject* parent) : QObject(parent) {}

const rf::BandPlan& BandPlanChoice::bands() const
{
    return m_preset ? rf::presetBands(*m_preset) : *m_ownTable;
}

void BandPlanChoice::choosePreset(rf::PresetPlan plan)
{
    // Compared before the assignment, which would make it true every time. Choosing the plan
    // already in force saves again but announces nothing.
    const bool same = m_preset == plan;
    m_preset = plan;
    save();
    if (!same)
        emit changed();
}

void BandPlanChoice::chooseOwnTable()
{
    if (!m_ownTable)
        return;
    const bool same = !m_preset;
    m_preset.reset();
    save();
    if (!same)
        emit changed();
}

void BandPlanChoice::acceptEdited(const rf::BandPlan& bands)
{
    for (const rf::PresetPlan plan : rf::presetPlans) {
        if (samePlan(bands, rf::presetBands(plan))) {
            choosePreset(plan);
            return;
        }
    }
    // With no preset in force there is an own table, so the dereference holds. The comparison has
    // to come before the table is overwritten.
    const bool same = !m_preset && samePlan(bands, *m_ownTable);
    m_ownTable = bands;
    m_preset.reset();
    save();
    if (!same)
        emit changed();
}

void BandPlanChoice::restore()
{
    const std::unique_ptr<QSettings> settings = userSettings();
    std::optional<rf::BandPlan> ownTable = ownTableIn(*settings);
    const QString plan = settings->value(planSetting).toString();
    std::optional<rf::PresetPlan> preset = rf::presetFromKey(plan.toStdString());
    // An unknown or missing key falls back to the built-in plan, and so does "own" when its table
    // is absent or did not parse. An own table that did parse is kept below even when a preset is
    // in force.
    if (!preset && !(plan == ownTableValue && ownTable))
        preset = rf::PresetPlan::BuiltIn;
    m_ownTable = std::move(ownTable);
    m_preset = preset;
    emit changed();
}

void BandPlanChoice::save() const
{
    const std::unique_ptr<QSettings> settings = userSettings();
    settings->setValue(planSetting, m_preset ? planKey(*m_preset) : ownTableValue);
    // Without an own table the stored one is left untouched, so choosing a preset does not erase a
    // table that could not be read.
    if (m_ownTable)
        settings->setValue(ownTableSetting, QString::fromStdString(rf::bandFileText(*m_ownTable)));
}

} // namespace app
