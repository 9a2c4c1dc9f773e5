#pragma once

#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"

#include <cmath>
#include <string>
#include <vector>

namespace touchstone::testing {

inline std::vector<VswrPoint> readPoints(const std::string& text, const NumberFormat& format = {})
{
    std::vector<VswrPoint> points;
    ReadS1PPoints(TextLines::fromBytes(text), format, [&](const VswrPoint& point) { points.push_back(point); });
    return points;
}

// The conversion written the plainest way, for bit-exact comparison.
inline bool referencePoint(double hertz, double re, double im, VswrPoint& point)
{
    const double magnitude = std::sqrt(re * re + im * im);
    if (magnitude >= 1.0)
        return false;
    const double vswr = (1.0 + magnitude) / (1.0 - magnitude);
    if (vswr > 20.0)
        return false;
    point = VswrPoint{hertz / 1000000.0, vswr};
    return true;
}

} // namespace touchstone::testing
