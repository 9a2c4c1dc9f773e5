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

AxisTitles axisTitlesOf(View view, const TimeDomainAxes& timeAxes)
{
    switch (view) {
    case View::Vswr:
        return {frequencyTitle(), QStringLiteral("VSWR")};
    case View::ReturnLoss:
        return {frequencyTitle(), QStringLiteral("Return loss (dB)")};
    case View::ResistanceAndReactance:
        return {frequencyTitle(), QStringLiteral("R, X (\u03a9)")};
    case View::ImpedanceMagnitude:
        return {frequencyTitle(), QStringLiteral("|Z| (\u03a9)")};
    case View::Phase:
        return {frequencyTitle(), QStringLiteral("Phase (\u00b0)")};
    case View::Smith:
        return {};
    case View::TimeDomain:
        return {axisTitle(timeAxes.across), axisTitle(timeAxes.quantity)};
    case View::QualityFactor:
        return {frequencyTitle(), QStringLiteral("Q")};
    case View::ReflectionMagnitude:
        return {frequencyTitle(), QStringLiteral("|\u0393|")};
    }
    return {};
}

bool showsAxisTitles(View view, bool askedFor)
{
    return askedFor || view != View::Vswr;
}

AxisTitleSwitch::AxisTitleSwitch(ChartMenu& menu, chart::TChart& chart)
    : QObject(&menu), m_chart(chart), m_action(new QAction(QStringLiteral("Axis &titles"), &chart))
{
    m_action->setObjectName(QStringLiteral("axisTitles"));
    m_action->setCheckable(true);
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
    apply(m_view);
}

void AxisTitleSwitch::restore()
{
    setOn(userSettings()->value(onSetting, false).toBool());
}

void AxisTitleSwitch::apply(View view)
{
    m_view = view;
    const AxisTitles titles = showsAxisTitles(view, m_on) ? axisTitlesOf(view, m_timeAxes) : AxisTitles();
    m_chart.setAxisTitles(titles.across, titles.up);
}

void AxisTitleSwitch::setTimeDomainAxes(const TimeDomainAxes& axes)
{
    m_timeAxes = axes;
    apply(m_view);
}

} // namespace app
