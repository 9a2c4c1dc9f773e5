/*
 * Builds linear or logarithmic mappings from two value and pixel pairs, and converts between
 * values and pixels with rounding and limits fit for painting.
 */
#include "axis_mapping.h"

#include <cmath>

namespace chart {

namespace {

constexpr double kPixelLimit = 100000000.0;

double roundHalfToEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1.0;
    if (fraction < 0.5)
        return floor;
    // Only an exact half gets here: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace

AxisMapping AxisMapping::fromPoints(double lo, double pixelLo, double hi, double pixelHi, AxisScale axisScale)
{
    if (axisScale == AxisScale::Log) {
        // On logarithms, 1 to 1000 over 300 pixels gives 100 pixels per decade.
        AxisMapping mapping = fromPoints(std::log10(lo), pixelLo, std::log10(hi), pixelHi);
        mapping.m_log = true;
        return mapping;
    }
    // Halving both differences keeps the scale finite for intervals as wide
    // as the whole double range, where hi - lo itself would overflow.
    double scale = ((pixelHi - pixelLo) / 2.0) / (hi / 2.0 - lo / 2.0);
    // An interval of no width divides by 0; one pixel per unit keeps toGraph() usable.
    if (!std::isfinite(scale) || scale == 0.0)
        scale = pixelHi >= pixelLo ? 1.0 : -1.0;
    AxisMapping mapping(scale, pixelLo);
    mapping.m_halfOrigin = std::isfinite(lo) ? lo * 0.5 : 0.0;
    return mapping;
}

int AxisMapping::toImage(double value) const
{
    const double pixel = toPixel(value);
    // Converting NaN to int is undefined.
    if (std::isnan(pixel))
        return 0;
    if (pixel <= -kPixelLimit)
        return static_cast<int>(-kPixelLimit);
    if (pixel >= kPixelLimit)
        return static_cast<int>(kPixelLimit);
    return static_cast<int>(roundHalfToEven(pixel));
}

double AxisMapping::toGraph(double pixel) const
{
    return fromAxisValue((((pixel - m_originPixel) * 0.5) / m_scale + m_halfOrigin) * 2.0);
}

} // namespace chart
