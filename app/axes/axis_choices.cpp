/*
 * Keeps the user's axis settings in one state and derives from it what the chart and the menu
 * show. The setters, the dialog and a restored session change the state and then call apply(),
 * which also runs on each change of view. apply() reads the state without altering it, so a log
 * scale or held range that the present view cannot use is still there when a fitting view returns.
 */
#include "app/axes/axis_choices.h"

#include "app/axes/axis_ranges_dialog.h"
#include "app/common/command_guard.h"
#include "app/menus/chart_menu.h"
#include "app/views/axis_titles.h"
#include "app/views/view_chart.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"

#include <QAction>

#include <memory>

namespace app {

AxisChoices::AxisChoices(QWidget* window, ChartMenu& menu, chart::TChart& chart, ViewSwitch& views,
                         std::function<char()> decimalSeparator)
    : QObject(window)
    , m_window(window)
    , m_chart(chart)
    , m_views(views)
    , m_decimalSeparator(std::move(decimalSeparator))
    , m_logFrequency(new QAction(QStringLiteral("&Log frequency"), window))
    , m_logValue(new QAction(QStringLiteral("Log &VSWR axis"), window))
    , m_ranges(new QAction(QStringLiteral("Axis &ranges..."), window))
{
    m_logFrequency->setObjectName(QStringLiteral("logFrequency"));
    m_logFrequency->setCheckable(true);
    m_logValue->setObjectName(QStringLiteral("logVswr"));
    m_logValue->setCheckable(true);
    m_ranges->setObjectName(QStringLiteral("axisRanges"));
    // triggered is emitted for the user's action and not for setChecked(), so apply() can set the
    // check marks without calling back into these setters.
    connect(m_logFrequency, &QAction::triggered, this, guarded(window, [this](bool on) { setLogFrequency(on); }));
    connect(m_logValue, &QAction::triggered, this, guarded(window, [this](bool on) { setLogValue(on); }));
    connect(m_ranges, &QAction::triggered, this, guarded(window, [this] { askRanges(); }));
    for (QAction* action : {m_logFrequency, m_logValue, m_ranges})
        menu.addAction(ChartMenu::Group::View, action);
    connect(&views, &ViewSwitch::viewChanged, this, [this] { apply(); });
    chart.setLeftOutNotes(QStringLiteral("points at 0 MHz and below left out"),
                          QStringLiteral("values at 0 and below left out"));
    // Brings chart and menu into line with the initial state before the first change of view.
    apply();
}

void AxisChoices::setState(const AxesState& state)
{
    m_state = state;
    apply();
}

void AxisChoices::setLogFrequency(bool on)
{
    m_state.logFrequency = on;
    apply();
}

void AxisChoices::setLogValue(bool on)
{
    m_state.logValue = on;
    apply();
}

void AxisChoices::apply()
{
    const View view = m_views.view();
    const Measure measure = m_views.measure();
    const bool acrossFrequency = acrossOf(view, measure) == Across::Frequency;
    // A difference lies about 0, and a range held is of the values.
    const bool vswrAxis = showsVswrAxis(view, measure);
    m_chart.setBottomScale(m_state.logFrequency && acrossFrequency ? chart::AxisScale::Log
                                                                   : chart::AxisScale::Linear);
    m_chart.setLeftScale(m_state.logValue && vswrAxis ? chart::AxisScale::Log : chart::AxisScale::Linear);
    // Either range may be held without the other. With y held for the VSWR view and another view
    // across frequency shown, x stays fixed and y is passed as none.
    m_chart.setFixedFullView(m_state.keep && acrossFrequency ? m_state.x : std::nullopt,
                             m_state.keep && m_state.yView == view && measure == Measure::Value ? m_state.y
                                                                                               : std::nullopt);
    // The check mark shows the stored choice even while the action is disabled.
    m_logFrequency->setChecked(m_state.logFrequency);
    m_logFrequency->setEnabled(acrossFrequency);
    m_logValue->setChecked(m_state.logValue);
    m_logValue->setEnabled(vswrAxis);
    m_ranges->setEnabled(acrossFrequency);
}

void AxisChoices::askRanges()
{
    // The ranges held are frequencies and a value of a view over them.
    const View view = m_views.view();
    const Measure measure = m_views.measure();
    if (acrossOf(view, measure) != Across::Frequency)
        return;
    const AxisTitles titles = axisTitlesOf(view, {}, measure);
    // The dialog starts from what is visible now, zoomed or not, rather than from the ranges held.
    const AxisRangesDialog::Axis across{titles.across, m_chart.visibleX(), true, m_state.logFrequency};
    const AxisRangesDialog::Axis up{titles.up, m_chart.visibleY(), showsVswrAxis(view, measure), m_state.logValue};
    const auto dialog = std::make_unique<AxisRangesDialog>(across, up, m_state.keep, m_decimalSeparator(), m_window);
    dialog->setObjectName(QStringLiteral("axisRangesDialog"));
    if (dialog->exec() != QDialog::Accepted)
        return;
    const AxisRangesDialog::Choice& chosen = dialog->chosen();
    // An axis without the choice comes back as not log. Copying that would wipe the setting kept
    // for the views that have it, hence the test here and below.
    if (across.logOffered)
        m_state.logFrequency = chosen.logAcross;
    if (up.logOffered)
        m_state.logValue = chosen.logUp;
    m_state.keep = chosen.keep;
    // Both held ranges go first, including a y held for another view, so an OK without "keep" ends
    // all holding.
    m_state.x.reset();
    m_state.y.reset();
    // A difference's range is zoomed into, never held for its view's values.
    const bool holdsUp = measure == Measure::Value;
    if (chosen.keep) {
        m_state.x = chosen.across;
        if (holdsUp) {
            m_state.y = chosen.up;
            m_state.yView = view;
        }
    }
    // Must come before the restore or zoom below, which are meant to act on the new scales and
    // full view.
    apply();
    // Held ranges are the full view, so restoring it shows them. A difference holds x alone: if
    // its value range was edited, a zoom has to bring that in. Without "keep", a zoom is made if a
    // field was edited; otherwise the picture's range is left alone.
    if (chosen.keep && (holdsUp || !chosen.upEdited))
        m_chart.restoreFullView();
    else if (chosen.keep || chosen.acrossEdited || chosen.upEdited)
        m_chart.zoomTo(chosen.across, chosen.up);
}

} // namespace app
