/*
 * Carries the user's feedline and system impedance choices to the curves on the chart. The
 * impedance is kept here as well as in the curves, so adopt() can give it to curves made later.
 * The chart's note is written from that impedance and the decimal separator, so a change to either
 * one writes it again.
 */
#include "app/feedline/feedline_commands.h"

#include "app/common/chart_note.h"
#include "app/common/command_guard.h"
#include "app/curves/curve.h"
#include "app/feedline/feedline_dialog.h"
#include "app/feedline/system_impedance_dialog.h"
#include "app/legend/legend_entry.h"
#include "app/menus/chart_menu.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>

namespace app {

FeedlineCommands::FeedlineCommands(ChartMenu& menu, chart::TChart& chart, QWidget* window)
    : QObject(window), m_chart(chart), m_window(window)
{
    m_systemImpedanceAction = new QAction(tr("System impedance..."), this);
    connect(m_systemImpedanceAction, &QAction::triggered, this, guarded(window, [this] { askSystemImpedance(); }));
    menu.addAction(ChartMenu::Group::Feedline, m_systemImpedanceAction);
}

void FeedlineCommands::setSystemImpedance(std::optional<double> ohms)
{
    m_systemImpedance = ohms;
    // The chart may hold series that belong to no curve; Curve::of() gives null for those and they
    // are passed over.
    for (int i = 0; i < m_chart.SeriesCount(); ++i)
        if (Curve* curve = Curve::of(*m_chart.Series(i)))
            curve->setSystemImpedance(ohms);
    ChartNote::of(m_chart).set(ChartNote::Part::SystemImpedance,
                               systemImpedanceNote(m_systemImpedance, m_decimalSeparator));
    m_chart.update();
}

void FeedlineCommands::setDecimalSeparator(char decimalSeparator)
{
    m_decimalSeparator = decimalSeparator;
    ChartNote::of(m_chart).set(ChartNote::Part::SystemImpedance,
                               systemImpedanceNote(m_systemImpedance, m_decimalSeparator));
}

void FeedlineCommands::adopt(Curve& curve) const
{
    curve.setSystemImpedance(m_systemImpedance);
}

void FeedlineCommands::askFeedline(LegendEntry& entry)
{
    Curve* curve = entry.curve();
    if (!curve)
        return;
    FeedlineDialog dialog(curve->feedline(), curve->plainName(), m_decimalSeparator, m_window);
    // exec() runs its own event loop, in which the entry can lose its curve, so the entry is asked
    // again before `curve` is used.
    if (dialog.exec() != QDialog::Accepted || !entry.curve())
        return;
    curve->setFeedline(dialog.chosen());
    // Read only after setFeedline(), so that the legend's name goes with the new line.
    entry.setName(curve->legendName());
    m_chart.update();
}

void FeedlineCommands::askSystemImpedance()
{
    SystemImpedanceDialog dialog(m_systemImpedance, m_decimalSeparator, m_window);
    // Goes through the setter so that the stored value, the curves and the note change together;
    // Cancel leaves all three.
    if (dialog.exec() == QDialog::Accepted)
        setSystemImpedance(dialog.chosen());
}

} // namespace app
