#pragma once

#include "axis_mapping.h"
#include "smith_grid.h"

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

// Paints the Smith chart's grid and the dashed centred circles inside
// `interior`: the grid lines lighter than the rim and the real axis, all in
// shades of textColor over backColor. Hands back the labels of both, which
// go over the curves.
std::vector<PlaneLabel> paintSmithChart(QPainter& painter, const AxisMapping& x, const AxisMapping& y,
                                        const QRect& interior, const std::vector<CentredCircle>& circles,
                                        const QColor& textColor, const QColor& backColor);

// Paints those labels whose anchor lies inside `interior` with the painter's
// font in textColor, each on a patch of backColor through which a curve
// under it still shows.
void paintSmithLabels(QPainter& painter, const std::vector<PlaneLabel>& labels, const QRect& interior,
                      const QColor& textColor, const QColor& backColor);

// The pixels the rim's labels need outside it.
int smithRimLabelRoom(const QFontMetrics& metrics);

} // namespace chart
