#pragma once

#include "axis_mapping.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace chart {

// A thin vertical line at a value of the bottom axis, across the plotting
// area, with a short label at its top.
struct MarkerLine {
    double x;
    QColor color;
    QString label;

    bool operator==(const MarkerLine& other) const
    {
        return x == other.x && color == other.color && label == other.label;
    }
};

// A small ring on the plane with a label beside it, where a vertical line
// means nothing (the Smith chart).
struct MarkerDot {
    QPointF at;
    QColor color;
    QString label;

    bool operator==(const MarkerDot& other) const
    {
        return at == other.at && color == other.color && label == other.label;
    }
};

// Draws the lines that fall inside `plotArea`, each label in a box of the
// line's colour just under the frame.
void paintMarkerLines(QPainter& painter, const QRect& plotArea, const AxisMapping& x,
                      const std::vector<MarkerLine>& lines);
void paintMarkerDots(QPainter& painter, const QRect& plotArea, const AxisMapping& x, const AxisMapping& y,
                     const std::vector<MarkerDot>& dots);

// The line within `tolerance` pixels of `pixelX`, the nearest of them (of
// equal ones the last drawn, which lies on top); none when there is none.
std::optional<std::size_t> markerLineNear(const std::vector<MarkerLine>& lines, const AxisMapping& x,
                                          double pixelX, double tolerance);

} // namespace chart
