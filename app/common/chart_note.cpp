/*
 * Joins the texts of independent writers into the one note of a chart. The object is the chart's
 * direct child, which is how of() finds it again and why it is destroyed with the chart.
 */
#include "app/common/chart_note.h"

#include "chart/chart.h"

#include <QStringList>

namespace app {

ChartNote::ChartNote(chart::TChart& chart) : QObject(&chart), m_chart(chart) {}

ChartNote& ChartNote::of(chart::TChart& chart)
{
    if (auto* note = chart.findChild<ChartNote*>(QString(), Qt::FindDirectChildrenOnly))
        return *note;
    return *new ChartNote(chart);
}

void ChartNote::set(Part part, const QString& text)
{
    m_parts[static_cast<std::size_t>(part)] = text;
    QStringList shown;
    for (const QString& one : m_parts) {
        if (!one.isEmpty())
            shown << one;
    }
    m_chart.setNote(shown.join(QStringLiteral("; ")));
}

} // namespace app
