#include "app/plot/first_file_axis.h"


namespace app {

FirstFileAxis::FirstFileAxis(std::function<void(const chart::AxisRange&)> setRange, double& xMin, double& xMax,
                             bool& plotted)
    : m_setRange(std::move(setRange)), m_xMin(xMin), m_xMax(xMax), m_plotted(plotted)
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
    m_setRange({m_xMin, m_xMax, true, true});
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
