#pragma once

#include "axis_mapping.h"
#include "curve_parts.h"

#include <QPen>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace chart {

class TLineSeries;

// What a curve layer was drawn from. Between clears series only grow, so a
// series with the same clear count, point count, pen and emphasis under the
// same mapping gives the same pixels,
// and a repaint that changes none of this (the zoom rectangle following the
// mouse, an expose, the after-draw hook's own changes) reuses the layer.
// Curves are drawn in order, each over those before, so a layer whose key
// begins another's needs only the curves after it to become that layer.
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
        return sharesPictureWith(other) && curves == other.curves;
    }

    // Whether `later` holds this key's curves, unchanged, first: a curve
    // added at the end, as a load does, with nothing else changed.
    bool begins(const CurveLayerKey& later) const
    {
        return sharesPictureWith(later) && curves.size() <= later.curves.size()
               && std::equal(curves.begin(), curves.end(), later.curves.begin());
    }

    // The same curves, whatever their points, in the same picture.
    bool drawsTheSameCurves(const CurveLayerKey& other) const
    {
        return sharesPictureWith(other) && curves.size() == other.curves.size()
               && std::equal(curves.begin(), curves.end(), other.curves.begin(),
                             [](const Curve& a, const Curve& b) { return a.series == b.series && a.pen == b.pen; });
    }

private:

    bool sharesPictureWith(const CurveLayerKey& other) const
    {
        return valid && other.valid && size == other.size && xMapping == other.xMapping
               && yMapping == other.yMapping;
    }
};

} // namespace chart
