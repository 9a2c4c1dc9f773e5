#pragma once

#include "axis_range.h"

#include <cmath>

namespace chart {

// Data value <-> pixel along one direction. Pixels are measured from an
// origin inside the view, so that a view zoomed far into large values keeps
// its precision: pixel = originPixel + scale * (value - origin). On a log
// axis the same holds for log10 of the value: scale is then in pixels per
// decade, and a value at or below 0 has no finite pixel.
class AxisMapping {
public:
    AxisMapping() = default;
    // The mapping pixel = scale * value + offset.
    AxisMapping(double scale, double offset) : m_scale(scale), m_originPixel(offset) {}

    // Maps value lo to pixel pixelLo and value hi to pixel pixelHi.
    static AxisMapping fromPoints(double lo, double pixelLo, double hi, double pixelHi,
                                  AxisScale axisScale = AxisScale::Linear);

    // Unrounded and unlimited; infinite only where the pixel lies beyond
    // the double range (or, on a log axis, for 0), not a number for a value
    // below 0 on a log axis.
    double toPixel(double value) const
    {
        // Halves, so that a value and an origin of opposite sign near the
        // ends of the double range do not overflow their difference; halving
        // is exact but for the last bit of subnormals, far below a pixel.
        return m_originPixel + ((axisValue(value) * 0.5 - m_halfOrigin) * m_scale) * 2.0;
    }
    // Rounded to the nearest integer, halves to even, limited to +-100,000,000.
    int toImage(double value) const;
    // Inverse of toPixel, no rounding or limits.
    double toGraph(double pixel) const;

    // Pixels per unit of the axis: per decade on a log axis.
    double scale() const { return m_scale; }
    bool isLog() const { return m_log; }
    AxisScale axisScale() const { return m_log ? AxisScale::Log : AxisScale::Linear; }
    // Where a value lies in the axis's own units, along which pixels are
    // even: the value, or its log10; and back.
    double axisValue(double value) const { return m_log ? std::log10(value) : value; }
    double fromAxisValue(double value) const { return m_log ? std::pow(10.0, value) : value; }
    // The value that lies `pixels` further along the axis than `value`.
    double movedBy(double value, double pixels) const { return fromAxisValue(axisValue(value) + pixels / m_scale); }

    bool operator==(const AxisMapping& other) const
    {
        return m_scale == other.m_scale && m_originPixel == other.m_originPixel
               && m_halfOrigin == other.m_halfOrigin && m_log == other.m_log;
    }
    bool isFinite() const
    {
        return std::isfinite(m_scale) && std::isfinite(m_originPixel) && std::isfinite(m_halfOrigin);
    }

private:
    double m_scale = 1.0;
    double m_originPixel = 0.0;
    double m_halfOrigin = 0.0;
    bool m_log = false;
};

} // namespace chart
