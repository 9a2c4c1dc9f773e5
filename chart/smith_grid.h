#pragma once

#include "axis_mapping.h"
#include "polylines.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace chart {

// Text that names a grid line: put beside `anchor` (pixels), towards
// `outwards` (a unit direction in pixels).
struct PlaneLabel {
    QPointF anchor;
    QPointF outwards;
    QString text;
};

// The Smith chart's grid in the plane of the reflection coefficient, as the
// mappings show it inside `clip` (pixels): circles of constant normalised
// resistance and arcs of constant normalised reactance, labelled on the real
// axis and outside the rim.
struct SmithGrid {
    Polylines lines;
    // The rim (resistance 0) and the real axis (reactance 0).
    Polylines outline;
    std::vector<PlaneLabel> labels;
};

SmithGrid smithGrid(const AxisMapping& x, const AxisMapping& y, const QRectF& clip);

// The labels put outside the rim, for the room they need around it.
std::vector<QString> smithRimLabels();

} // namespace chart
