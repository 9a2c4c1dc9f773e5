/*
 * Chooses the texts along a chart's axes and keeps them in step with what is shown. The switch
 * remembers the last view, measure, time-domain axes and on/off state; a change to any of them
 * ends in apply, which hands the chart either the titles or an empty pair. Only a choice by the
 * user is written to the settings, from where restore reads it back.
 */
#include "app/views/axis_titles.h"

#include "app/common/command_guard.h"
#include "app/menus/chart_menu.h"
#include "app/settings/user_settings.h"
#include "chart/chart.h"

#include <QAction>
#include <QSettings>

namespace app {

namespace {

const QString onSetting = QStringLiteral("chart/axisTitles");

QString frequencyTitle()
{
    return QStringLiteral("Frequency (MHz)");
}

} // namespace

AxisTitles axisTitlesOf(View view, const TimeDomainAxes& timeAxes, Measure measure)
{
    // Comes before the switch because this title depends on the quantity, not on which view shows
    // it.
    if (quantityOf(view, measure) == Quantity::ReflectionDifference)
        return {frequencyTitle(), QStringLiteral("|\u0394\u0393|")};
    // Empty for plain values. Resistance and reactance take it once each: "ΔR, ΔX (Ω)".
    const QString delta = measure == Measure::Difference ? QStringLiteral("\u0394") : QString();
    switch (view) {
    case View::Vswr:
        return {frequencyTitle(), delta + QStringLiteral("VSWR")};
    case View::ReturnLoss:
        return {frequencyTitle(), delta + QStringLiteral("Return loss (dB)")};
    case View::ResistanceAndReactance:
        return {frequencyTitle(), delta + QStringLiteral("R, ") + delta + QStringLiteral("X (\u03a9)")};
    case View::ImpedanceMagnitude:
        return {frequencyTitle(), delta + QStringLiteral("|Z| (\u03a9)")};
    case View::Phase:
        return {frequencyTitle(), delta + QStringLiteral("Phase (\u00b0)")};
    case View::Smith:
        return {};
    case View::TimeDomain:
        return {axisTitle(timeAxes.across), axisTitle(timeAxes.quantity)};
    case View::QualityFactor:
        return {frequencyTitle(), delta + QStringLiteral("Q")};
    case View::ReflectionMagnitude:
        return {frequencyTitle(), delta + QStringLiteral("|\u0393|")};
    }
    // Reached only by a value that is none of the cases. Without a default case, a compiler can
    // warn when a new view is left out.
    return {};
}

bool showsAxisTitles(View view, Measure measure, bool askedFor)
{
    return askedFor || !showsVswrAxis(view, measure);
}

AxisTitleSwitch::AxisTitleSwitch(ChartMenu& menu, chart::TChart& chart)
    : QObject(&menu), m_chart(chart), m_action(new QAction(QStringLiteral("Axis &titles"), &chart))
{
    m_action->setObjectName(QStringLiteral("axisTitles"));
    m_action->setCheckable(true);
    // triggered comes from the user's click and not from setChecked, so setOn can update the tick
    // without ending up in choose and overwriting the setting.
    connect(m_action, &QAction::triggered, this, guarded(&chart, [this](bool checked) { choose(checked); }));
    menu.addAction(ChartMenu::Group::View, m_action);
}

void AxisTitleSwitch::choose(bool on)
{
    setOn(on);
    userSettings()->setValue(onSetting, on);
}

void AxisTitleSwitch::setOn(bool on)
{
    m_on = on;
    m_action->setChecked(on);
    apply(m_view, m_measure);
}

void AxisTitleSwitch::restore()
{
    setOn(userSettings()->value(onSetting, false).toBool());
}

void AxisTitleSwitch::apply(View view, Measure measure)
{
    // Remembered even while the titles are hidden, so that setOn and setTimeDomainAxes can apply
    // again without being told the view.
    m_view = view;
    m_measure = measure;
    // The empty pair is still sent to the chart, which takes away titles set earlier.
    const AxisTitles titles =
        showsAxisTitles(view, measure, m_on) ? axisTitlesOf(view, m_timeAxes, measure) : AxisTitles();
    m_chart.setAxisTitles(titles.across, titles.up);
}

void AxisTitleSwitch::setTimeDomainAxes(const TimeDomainAxes& axes)
{
    m_timeAxes = axes;
    apply(m_view, m_measure);
}

} // namespace app
