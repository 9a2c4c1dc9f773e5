#pragma once

#include <QPen>
#include <QPointF>

#include <cmath>
#include <vector>

namespace chart {

// How long a segment is in pixels, for placing dashes along it; 0 where that
// lies beyond the double range (dashes that far off cannot be placed, and
// the rest of the line keeps its measure).
inline double segmentLength(const QPointF& from, const QPointF& to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    return std::isfinite(length) ? length : 0.0;
}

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

    // Where along the pattern a walk stands, carried from step to step and
    // segment to segment, so that a step costs a subtraction rather than a
    // division; says what draws() says at the same place.
    class Cursor {
    public:
        Cursor(const DashPattern& dashes, double position);
        bool inks() const { return m_entry % 2 == 0; }
        void advance(double distance)
        {
            m_left -= distance;
            if (m_left <= 0.0)
                moveOn();
        }

    private:
        // Past the end of the entry: into the next ones, as far as it went.
        void moveOn();

        const DashPattern* m_dashes;
        std::size_t m_entry = 0; // of the pattern: even a dash, odd a gap
        double m_left = 0.0;     // of that entry, in pixels
    };

private:
    // Where in one period of the pattern `position` falls.
    double phase(double position) const;

    QPen m_pen;
    double m_width = 1.0;
    std::vector<double> m_lengths; // dash, gap, dash, gap, ... in pixels
    double m_period = 0.0;
};

} // namespace chart
