#include "line_series.h"

#include "chart.h"

namespace chart {

TLineSeries::TLineSeries(TChart* owner) : QObject(owner), m_owner(owner)
{
    LinePen.setWidth(2);
}

void TLineSeries::AddXY(double x, double y)
{
    m_xs.push_back(x);
    m_ys.push_back(y);
    m_xExtent.add(x);
    m_yExtent.add(y);
    if (m_owner)
        m_owner->seriesChanged();
}

} // namespace chart
