/*
 * Answers the chart's tooltip requests with the text of the band bar under the pointer. View,
 * plan, measure and separator are asked from the sources at each request, so nothing here has to
 * follow their changes.
 */
#include "app/bands/band_hover.h"

#include "app/bands/band_bars.h"
#include "app/bands/band_cells.h"
#include "chart/chart.h"

#include <QHelpEvent>
#include <QToolTip>

namespace app {

QString bandHoverText(const rf::Band& band, char decimalSeparator)
{
    return QStringLiteral("%1: %2 ... %3 MHz")
        .arg(QString::fromStdString(band.name), edgeText(band.lower, decimalSeparator),
             edgeText(band.upper, decimalSeparator));
}

BandHover::BandHover(chart::TChart& chart, Sources sources) : QObject(&chart), m_chart(chart), m_sources(std::move(sources))
{
    m_chart.installEventFilter(this);
}

bool BandHover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_chart || event->type() != QEvent::ToolTip)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const View view = m_sources.view();
    // Calling an empty std::function throws, and `measure` is the one source that may be left
    // empty.
    const Measure measure = m_sources.measure ? m_sources.measure() : Measure::Value;
    const rf::Band* band =
        m_sources.barsShown() ? bandBarAt(m_chart, view, m_sources.bands(), help->pos(), measure) : nullptr;
    if (!band) {
        QToolTip::hideText();
        // Returning true still consumes the request, so the chart's own handler does not see it.
        event->ignore();
        return true;
    }
    // The tip goes once the pointer leaves the bar.
    const QRect bar = *bandBarRect(m_chart, view, band->lower, band->upper, measure);
    QToolTip::showText(help->globalPos(), bandHoverText(*band, m_sources.decimalSeparator()), &m_chart, bar);
    return true;
}

} // namespace app
