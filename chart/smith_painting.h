#pragma once

#include "axis_mapping.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

class QFontMetrics;
class QPainter;

namespace chart {

// A circle around the plane's centre, drawn dashed, with a label beside it.
struct CentredCircle {
    double radius = 0.0;
    QString label;
};

// Paints the Smith chart's grid, its labels and the dashed centred circles
// inside `interior` with the painter's font: the grid lines lighter than the
// rim and the real axis, all in shades of textColor over backColor.
void paintSmithChart(QPainter& painter, const AxisMapping& x, const AxisMapping& y, const QRect& interior,
                     const std::vector<CentredCircle>& circles, const QColor& textColor,
                     const QColor& backColor);

// The pixels the rim's labels need outside it.
int smithRimLabelRoom(const QFontMetrics& metrics);

} // namespace chart
