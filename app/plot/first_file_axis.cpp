#include "app/plot/first_file_axis.h"

#include "chart/chart.h"
#include "chart/line_series.h"

#include <cmath>

namespace app {

namespace {

bool isDrawable(const chart::TLineSeries& series, std::size_t i)
{
    return std::isfinite(series.XValue(i)) && std::isfinite(series.YValue(i));
}

} // namespace

FirstFileAxis::FirstFileAxis(chart::TChart& chart, double& xMin, double& xMax, bool& plotted)
    : m_chart(chart), m_xMin(xMin), m_xMax(xMax), m_plotted(plotted)
{
}

void FirstFileAxis::noteSpan(const chart::TLineSeries& series)
{
    if (m_plotted || series.drawableCount() == 0)
        return;
    std::size_t first = 0;
    while (!isDrawable(series, first))
        ++first;
    std::size_t last = series.Count() - 1;
    while (!isDrawable(series, last))
        --last;
    m_xMin = series.XValue(first);
    m_xMax = series.XValue(last);
}

void FirstFileAxis::settle()
{
    if (m_plotted)
        return;
    m_chart.setBottomRange({m_xMin, m_xMax, true, true});
    m_plotted = true;
}

FirstFileAxis::Saved FirstFileAxis::startOver()
{
    const Saved saved{m_xMin, m_xMax, m_plotted};
    m_plotted = false;
    return saved;
}

void FirstFileAxis::keepOldUnlessSettled(const Saved& saved)
{
    if (m_plotted)
        return;
    m_xMin = saved.xMin;
    m_xMax = saved.xMax;
    m_plotted = saved.plotted;
}

} // namespace app
