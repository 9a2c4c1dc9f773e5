#pragma once

#include <QPen>

#include <vector>

namespace chart {

// A pen's dashes in pixels along a line, so that the pixel layer draws what
// QPainter would, and so that a line cut into pieces keeps one pattern
// running along it: each piece starts where the pattern stood at its start.
class DashPattern {
public:
    explicit DashPattern(const QPen& pen);

    bool isDashed() const { return !m_lengths.empty(); }
    // Whether the pen puts ink `position` pixels along a line.
    bool draws(double position) const;
    // The pen, its pattern moved on by `position` pixels along the line.
    QPen penAt(double position) const;

private:
    // Where in one period of the pattern `position` falls.
    double phase(double position) const;

    QPen m_pen;
    double m_width = 1.0;
    std::vector<double> m_lengths; // dash, gap, dash, gap, ... in pixels
    double m_period = 0.0;
};

} // namespace chart
