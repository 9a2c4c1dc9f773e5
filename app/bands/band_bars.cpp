#include "app/bands/band_bars.h"

#include "app/views/view_chart.h"
#include "chart/chart.h"

#include <algorithm>

namespace app {

std::optional<QRect> bandBarRect(const chart::TChart& chart, View view, double lower, double upper, Measure measure)
{
    if (!showsBandBars(view, measure))
        return std::nullopt;
    // Bands reach far past a short sweep's axis; only the part on it shows.
    const chart::Interval shown = chart.visibleX();
    lower = std::max(lower, shown.lo);
    upper = std::min(upper, shown.hi);
    if (!(lower < upper))
        return std::nullopt;
    const BarRows rows = bandBarRows(chart, view, measure);
    if (rows.bottom <= rows.top)
        return std::nullopt;
    const int x1 = chart.XGraphToImage(lower);
    const int x2 = chart.XGraphToImage(upper);
    // As filled: the far column and row are left out.
    return QRect(QPoint(std::min(x1, x2), rows.top), QPoint(std::max(x1, x2) - 1, rows.bottom - 1));
}

const rf::Band* bandBarAt(const chart::TChart& chart, View view, const rf::BandPlan& bands, const QPoint& pixel,
                          Measure measure)
{
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        const std::optional<QRect> bar = bandBarRect(chart, view, band->lower, band->upper, measure);
        if (bar && bar->contains(pixel))
            return &*band;
    }
    return nullptr;
}

} // namespace app
