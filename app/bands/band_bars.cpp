#include "app/bands/band_bars.h"

#include "app/views/view_chart.h"
#include "chart/chart.h"

#include <algorithm>

namespace app {

std::optional<QRect> bandBarRect(const chart::TChart& chart, View view, double lower, double upper)
{
    if (!showsBandBars(view))
        return std::nullopt;
    // Bands reach far past a short sweep's axis; only the part on it shows.
    const chart::Interval shown = chart.visibleX();
    lower = std::max(lower, shown.lo);
    upper = std::min(upper, shown.hi);
    if (!(lower < upper))
        return std::nullopt;
    const chart::Interval strip = bandBarStrip(chart, view);
    const QPoint q1(chart.XGraphToImage(lower), chart.YGraphToImage(strip.lo));
    const QPoint q2(chart.XGraphToImage(upper), chart.YGraphToImage(strip.hi));
    // As filled: the far column and row are left out.
    return QRect(QPoint(std::min(q1.x(), q2.x()), std::min(q1.y(), q2.y())),
                 QPoint(std::max(q1.x(), q2.x()) - 1, std::max(q1.y(), q2.y()) - 1));
}

const rf::Band* bandBarAt(const chart::TChart& chart, View view, const rf::BandPlan& bands, const QPoint& pixel)
{
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        const std::optional<QRect> bar = bandBarRect(chart, view, band->lower, band->upper);
        if (bar && bar->contains(pixel))
            return &*band;
    }
    return nullptr;
}

} // namespace app
