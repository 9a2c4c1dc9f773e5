#pragma once

#include "axis_mapping.h"
#include "curve_parts.h"

#include <QPen>
#include <QSize>

#include <cstddef>
#include <vector>

namespace chart {

class TLineSeries;

// What a curve layer was drawn from. Between clears series only grow, so a
// series with the same clear count, point count, pen and emphasis under the
// same mapping gives the same pixels,
// and a repaint that changes none of this (the zoom rectangle following the
// mouse, an expose, the after-draw hook's own changes) reuses the layer.
struct CurveLayerKey {
    struct Curve {
        const TLineSeries* series;
        std::size_t clears;
        std::size_t count;
        QPen pen;
        std::vector<IndexRange> emphasis;
        bool operator==(const Curve& other) const
        {
            return series == other.series && clears == other.clears && count == other.count && pen == other.pen
                   && emphasis == other.emphasis;
        }
    };

    bool valid = false;
    QSize size;
    AxisMapping xMapping;
    AxisMapping yMapping;
    std::vector<Curve> curves;

    bool operator==(const CurveLayerKey& other) const
    {
        return valid && other.valid && size == other.size && xMapping == other.xMapping
               && yMapping == other.yMapping && curves == other.curves;
    }
};

} // namespace chart
