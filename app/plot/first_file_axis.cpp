/*
 * Works on the owner's variables by reference, so they and the chart must outlive it. A load calls
 * noteSpan() and then settle(); a reload puts startOver() before these and keepOldUnlessSettled()
 * after.
 */
#include "app/plot/first_file_axis.h"

#include "chart/chart.h"

namespace app {

FirstFileAxis::FirstFileAxis(chart::TChart& chart, double& xMin, double& xMax, bool& plotted)
    : m_chart(chart), m_xMin(xMin), m_xMax(xMax), m_plotted(plotted)
{
}

void FirstFileAxis::noteSpan(const std::optional<std::pair<double, double>>& firstAndLast)
{
    // Until settle() runs, a later span replaces an earlier one.
    if (m_plotted || !firstAndLast)
        return;
    m_xMin = firstAndLast->first;
    m_xMax = firstAndLast->second;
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
