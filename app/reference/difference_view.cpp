#include "app/reference/difference_view.h"

#include "app/common/command_guard.h"
#include "app/common/error_dialog.h"
#include "app/curves/curve.h"
#include "app/menus/chart_menu.h"
#include "app/reference/reference_choice.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/reference_sweep.h"
#include "touchstone/sweep.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace app {

namespace {

// The reference's load as the differences read it, copied: it stays whole
// while the curve changes or goes, until the next reading replaces it.
SharedReference readingOf(const Curve& curve)
{
    struct Held {
        explicit Held(const touchstone::Sweep& load) : sweep(load), reading(sweep) {}
        touchstone::Sweep sweep;
        rf::ReferenceSweep reading;
    };
    const auto held = std::make_shared<const Held>(curve.loadReflection());
    return SharedReference(held, &held->reading);
}

QString noReferenceMessage()
{
    return QStringLiteral("There is no reference to compare with: choose \"Use as reference\" in a curve's "
                          "legend menu first.");
}

} // namespace

DifferenceView::DifferenceView(QWidget* window, ChartMenu& menu, ViewSwitch& views, ReferenceChoice& reference)
    : QObject(window), m_window(window), m_views(views), m_reference(reference),
      m_difference(new QAction(QStringLiteral("Show &difference to reference"), window)),
      m_reflection(new QAction(QStringLiteral("|\u0394\u0393| to &reference"), window))
{
    m_difference->setObjectName(QStringLiteral("showDifference"));
    m_difference->setCheckable(true);
    m_difference->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_difference, &QAction::triggered, this, guarded(window, [this] { toggle(Measure::Difference); }));
    menu.addAction(ChartMenu::Group::View, m_difference);

    m_reflection->setObjectName(QStringLiteral("showReflectionDifference"));
    m_reflection->setCheckable(true);
    m_reflection->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    connect(m_reflection, &QAction::triggered, this,
            guarded(window, [this] { toggle(Measure::ReflectionDifference); }));
    views.menu()->addSeparator();
    views.menu()->addAction(m_reflection);
    window->addAction(m_reflection);

    connect(&reference, &ReferenceChoice::changed, this, guarded(window, [this] { referenceChanged(); }));
    connect(&reference, &ReferenceChoice::reflectionChanged, this, guarded(window, [this] { readReferenceAgain(); }));
    connect(&reference, &ReferenceChoice::removed, this, [this](const QString& name) {
        turnOff(QStringLiteral("The reference \"%1\" was removed: the difference view is off.").arg(name));
    });
    connect(&views, &ViewSwitch::viewChanged, this, [this] {
        updateChecks();
        thickenReference();
    });
}

Measure DifferenceView::measure() const
{
    return m_views.measure();
}

void DifferenceView::show(Measure measure)
{
    if (measure == Measure::Value) {
        m_views.setMeasure(measure, nullptr);
        return;
    }
    const Curve* reference = m_reference.curve();
    if (!reference) {
        updateChecks();
        showWarning(m_window, noReferenceMessage());
        return;
    }
    // The reading already shown serves while the reference is unchanged.
    SharedReference reading = m_views.measure() != Measure::Value ? m_views.reference() : readingOf(*reference);
    m_views.setMeasure(measure, std::move(reading));
}

void DifferenceView::toggle(Measure measure)
{
    // The command's check follows what shows, whatever came of it.
    try {
        show(m_views.measure() == measure ? Measure::Value : measure);
    } catch (...) {
        updateChecks();
        throw;
    }
    updateChecks();
}

void DifferenceView::referenceNotRead(const QString& name, Measure wanted)
{
    const QString message =
        QStringLiteral("The reference \"%1\" could not be read: the difference view is off.").arg(name);
    if (m_views.measure() != Measure::Value)
        turnOff(message);
    else if (wanted != Measure::Value)
        tellLater(message);
}

void DifferenceView::referenceChanged()
{
    thickenReference();
    if (m_views.measure() == Measure::Value)
        return;
    if (const Curve* reference = m_reference.curve())
        m_views.setMeasure(m_views.measure(), readingOf(*reference));
    else
        m_views.setMeasure(Measure::Value, nullptr);
}

void DifferenceView::readReferenceAgain()
{
    const Curve* reference = m_reference.curve();
    if (reference && m_views.measure() != Measure::Value)
        m_views.setMeasure(m_views.measure(), readingOf(*reference));
}

void DifferenceView::turnOff(const QString& message)
{
    if (m_views.measure() == Measure::Value)
        return;
    m_views.setMeasure(Measure::Value, nullptr);
    tellLater(message);
}

void DifferenceView::tellLater(const QString& message)
{
    // Not in the middle of the removal or the load that brought it.
    QTimer::singleShot(0, m_window, [window = m_window, message] {
        guardedEvent(window, [window, &message] { showWarning(window, message); });
    });
}

void DifferenceView::updateChecks()
{
    m_difference->setChecked(m_views.measure() == Measure::Difference);
    m_reflection->setChecked(m_views.measure() == Measure::ReflectionDifference);
}

void DifferenceView::thickenReference()
{
    const bool thicker = m_views.measure() != Measure::Value && isSmithChart(m_views.view(), m_views.measure());
    Curve* wanted = thicker ? m_reference.curve() : nullptr;
    if (wanted == m_thickened.data())
        return;
    const auto setWidth = [](Curve& curve, int width) {
        for (chart::TLineSeries* line : curve.lines())
            line->LinePen.setWidth(width);
        if (auto* chart = qobject_cast<chart::TChart*>(curve.lines().front()->parent()))
            chart->update();
    };
    if (m_thickened)
        setWidth(*m_thickened, m_widthBefore);
    m_thickened = wanted;
    if (wanted) {
        m_widthBefore = wanted->lines().front()->LinePen.width();
        setWidth(*wanted, 2 * m_widthBefore);
    }
}

} // namespace app
