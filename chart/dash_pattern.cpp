#include "dash_pattern.h"

#include <cmath>

namespace chart {

DashPattern::DashPattern(const QPen& pen) : m_pen(pen), m_width(std::max<qreal>(pen.widthF(), 1.0))
{
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen)
        return;
    // QPainter measures the pattern and its offset in pen widths, a width
    // below 1 counting as 1.
    for (qreal length : pen.dashPattern()) {
        m_lengths.push_back(length * m_width);
        m_period += length * m_width;
    }
    if (!(m_period > 0.0) || !std::isfinite(m_period) || m_lengths.size() % 2 != 0)
        m_lengths.clear();
}

double DashPattern::phase(double position) const
{
    const double shifted = position + m_pen.dashOffset() * m_width;
    if (!std::isfinite(shifted))
        return 0.0;
    const double phase = std::fmod(shifted, m_period);
    return phase < 0.0 ? phase + m_period : phase;
}

bool DashPattern::draws(double position) const
{
    if (!isDashed())
        return true;
    double left = phase(position);
    for (std::size_t i = 0; i < m_lengths.size(); i += 2) {
        if (left < m_lengths[i])
            return true;
        left -= m_lengths[i] + m_lengths[i + 1];
        if (left < 0.0)
            return false;
    }
    return false;
}

QPen DashPattern::penAt(double position) const
{
    if (!isDashed())
        return m_pen;
    QPen pen = m_pen;
    // Kept within one period: QPainter walks a large offset off dash by dash.
    pen.setDashOffset(phase(position) / m_width);
    return pen;
}

DashPattern::Cursor::Cursor(const DashPattern& dashes, double position) : m_dashes(&dashes)
{
    if (!dashes.isDashed())
        return;
    double left = dashes.phase(position);
    while (m_entry + 1 < dashes.m_lengths.size() && left >= dashes.m_lengths[m_entry]) {
        left -= dashes.m_lengths[m_entry];
        ++m_entry;
    }
    m_left = dashes.m_lengths[m_entry] - left;
}

void DashPattern::Cursor::moveOn()
{
    const std::vector<double>& lengths = m_dashes->m_lengths;
    if (lengths.empty() || !std::isfinite(m_left))
        return;
    // Steps are a pixel or two; a longer one is brought within a period.
    if (-m_left >= m_dashes->m_period)
        m_left = -std::fmod(-m_left, m_dashes->m_period);
    while (m_left <= 0.0) {
        m_entry = m_entry + 1 < lengths.size() ? m_entry + 1 : 0;
        m_left += lengths[m_entry];
    }
}

} // namespace chart
