/*
 * Keeps which view and measure the chart shows and carries out the change between them. setView
 * and setMeasure both end in show(), which prepares the points of the curves first and changes the
 * members, curves and chart only once that has succeeded. The frequency range and the zoomed
 * frequencies are remembered here, so they outlast a visit to a view that cannot use them. A curve
 * that joins the chart later is brought in step through adopt().
 */
#include "app/views/view_switch.h"

#include "app/common/command_guard.h"
#include "app/common/side_by_side.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/menus/chart_menu.h"
#include "app/views/axis_titles.h"
#include "app/views/view_chart.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace app {

ViewSwitch::ViewSwitch(ChartMenu& menu, chart::TChart& chart)
    : QObject(&menu), m_chart(chart), m_bands(rf::builtInBands()), m_menu(new QMenu(QStringLiteral("&View"), &chart))
{
    m_menu->setObjectName(QStringLiteral("viewMenu"));
    auto* group = new QActionGroup(this);
    // Actions are stored by position in allViews but looked up by enum value in actionFor, so the
    // two orders must agree.
    for (std::size_t i = 0; i < allViews.size(); ++i) {
        const View view = allViews[i];
        QAction* action = m_menu->addAction(viewTitle(view));
        action->setObjectName(QStringLiteral("view_") + viewKey(view));
        action->setCheckable(true);
        action->setChecked(view == m_view);
        // The digit keys have consecutive codes: TimeDomain has digit 7 and so gets Ctrl+7.
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + viewShortcutDigit(view))));
        group->addAction(action);
        // triggered comes from the user's choice and not from setChecked(), so the setChecked()
        // calls in setView and show() do not lead back here.
        connect(action, &QAction::triggered, this, guarded(&chart, [this, view] { setView(view); }));
        m_actions[i] = action;
    }
    menu.addMenu(ChartMenu::Group::View, m_menu);
    m_axisTitles = new AxisTitleSwitch(menu, chart);
}

QAction* ViewSwitch::actionFor(View view) const
{
    return m_actions[static_cast<std::size_t>(view)];
}

void ViewSwitch::setView(View view)
{
    // Choosing the current view again leaves the zoom alone and emits nothing.
    if (view == m_view) {
        actionFor(view)->setChecked(true);
        return;
    }
    show(view, m_measure, m_reference);
}

void ViewSwitch::setMeasure(Measure measure, SharedReference reference)
{
    // Plain values need no reference; dropping it first lets the comparison below see two requests
    // for Value as equal, whatever reference came along.
    if (measure == Measure::Value)
        reference.reset();
    if (measure == m_measure && reference == m_reference)
        return;
    show(m_view, measure, std::move(reference));
}

void ViewSwitch::show(View view, Measure measure, SharedReference reference)
{
    // The new points are written over the old ones; lack of memory on the
    // way gives every curve its old points back and leaves the view as it was.
    const Quantity quantity = quantityOf(view, measure);
    const std::vector<Curve*> curves = curvesOnChartToChange(m_chart);
    std::vector<ShownPoints> shown;
    // Reserved before a curve gives up its storage, so push_back never has to allocate while it
    // holds a curve's points.
    shown.reserve(curves.size());
    std::vector<SummarisedPoints> summaries;
    try {
        for (Curve* curve : curves)
            shown.push_back(curve->storageFor(quantity));
        // Only a phase that wraps round very often may need more room, and
        // a difference its reading of the reference.
        forEachSideBySide(curves.size(), [&curves, &shown, &reference, quantity](std::size_t i) {
            // Each pass writes only its own element, and the reference is shared for reading.
            fillShownPoints(shown[i], curves[i]->reflectionFor(quantity), quantity, nullptr,
                            curves[i]->leftOutPoints(), reference.get());
        });
        // What the chart works out of the lines, side by side too; this part
        // cannot fail once it has begun.
        summaries.resize(curves.size());
        // The summaries must have their size before this loop: once shown[i] is moved out, the
        // catch block has no points left to give back to that curve.
        forEachSideBySide(curves.size(), [&curves, &shown, &summaries, quantity](std::size_t i) {
            summaries[i] = summarised(std::move(shown[i]), curves[i]->sharedReflectionFor(quantity));
        });
    } catch (...) {
        // Runs over shown, not curves: if storageFor throws at the third curve, only the first two
        // have points to get back.
        for (std::size_t i = 0; i < shown.size(); ++i)
            curves[i]->restore(std::move(shown[i]));
        throw;
    }
    // Must look at the old view and measure, before they are replaced and the chart is set up
    // anew. Frequencies zoomed in the VSWR view are kept through the Smith chart or time domain
    // and return with the next view over frequency.
    if (acrossOf(m_view, m_measure) == Across::Frequency)
        m_keptFrequencies = m_chart.isZoomed() ? std::optional<chart::Interval>(m_chart.visibleX()) : std::nullopt;
    m_view = view;
    m_measure = measure;
    m_reference = std::move(reference);
    actionFor(view)->setChecked(true);
    for (std::size_t i = 0; i < curves.size(); ++i)
        curves[i]->showAs(quantity, m_reference, std::move(summaries[i]));
    setUpChart(m_chart, view, measure);
    // The user's range is in MHz, so the time-domain view gets an empty one instead of reading it
    // as a distance or time.
    m_chart.setBottomRange(pointsHaveFrequencies(view) ? m_frequencyRange : chart::AxisRange());
    m_axisTitles->apply(view, measure);
    const Across across = acrossOf(view, measure);
    // Only the frequencies carry over; the value axis goes to its full view, since the old heights
    // mean nothing in another quantity.
    if (across == Across::Frequency && m_keptFrequencies)
        m_chart.zoomTo(*m_keptFrequencies, m_chart.fullViewY());
    else if (across != Across::Plane)
        m_chart.restoreFullView();
    // Emitted last, when curves, axes and zoom agree, and also when only the measure or reference
    // has changed.
    emit viewChanged(view);
}

void ViewSwitch::adopt(Curve& curve) const
{
    curve.setBands(m_bands);
    curve.setQuantity(quantityOf(m_view, m_measure), m_reference);
}

void ViewSwitch::setBands(const rf::BandPlan& bands)
{
    // Kept so that adopt() gives later curves the same bands.
    m_bands = bands;
    for (Curve* curve : curvesOnChartToChange(m_chart))
        curve->setBands(bands);
}

void ViewSwitch::setFrequencyRange(const chart::AxisRange& range)
{
    m_frequencyRange = range;
    // In the time-domain view the range is only stored; show() applies it on the way to another
    // view.
    if (pointsHaveFrequencies(m_view))
        m_chart.setBottomRange(range);
}

void ViewSwitch::setTimeDomainAxes(const TimeDomainAxes& axes)
{
    // Equal axes emit nothing. Otherwise only the titles change here; the curves' points are not
    // touched.
    if (axes == m_timeAxes)
        return;
    m_timeAxes = axes;
    m_axisTitles->setTimeDomainAxes(axes);
    emit timeDomainAxesChanged();
}

ViewState ViewSwitch::state() const
{
    // Without a zoom the intervals are stored too, but setState ignores them.
    return {m_view, m_chart.isZoomed(), m_chart.visibleX(), m_chart.visibleY()};
}

void ViewSwitch::setState(const ViewState& state)
{
    // The view comes first, because show() sets a zoom of its own and the stored intervals are in
    // this view's units. If the view is already current, setView returns early, so the full view
    // has to be restored explicitly below.
    setView(state.view);
    if (state.zoomed)
        m_chart.zoomTo(state.x, state.y);
    else
        m_chart.restoreFullView();
}

} // namespace app
