#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

namespace chart {

// Several polylines in one buffer, reused from picture to picture so that a
// repaint allocates nothing once the buffers have grown.
class Polylines {
public:
    void clear()
    {
        m_points.clear();
        m_starts.clear();
    }
    void startLine() { m_starts.push_back(m_points.size()); }
    void append(const QPointF& point) { m_points.push_back(point); }

    std::size_t lineCount() const { return m_starts.size(); }
    const QPointF* line(std::size_t index) const { return m_points.data() + m_starts[index]; }
    std::size_t lineLength(std::size_t index) const
    {
        const std::size_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_points.size();
        return end - m_starts[index];
    }
    std::size_t pointCount() const { return m_points.size(); }

private:
    std::vector<QPointF> m_points;
    std::vector<std::size_t> m_starts;
};

} // namespace chart
