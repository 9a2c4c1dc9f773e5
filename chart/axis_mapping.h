#pragma once

namespace chart {

// Data value <-> pixel along one direction: pixel = scale * value + offset.
class AxisMapping {
public:
    AxisMapping() = default;
    AxisMapping(double scale, double offset) : m_scale(scale), m_offset(offset) {}

    // Maps value lo to pixel pixelLo and value hi to pixel pixelHi.
    static AxisMapping fromPoints(double lo, double pixelLo, double hi, double pixelHi);

    // Rounded to the nearest integer, halves to even, limited to +-100,000,000.
    int toImage(double value) const;
    // Exact inverse, no rounding or limits.
    double toGraph(double pixel) const { return (pixel - m_offset) / m_scale; }

    double scale() const { return m_scale; }
    double offset() const { return m_offset; }

private:
    double m_scale = 1.0;
    double m_offset = 0.0;
};

} // namespace chart
