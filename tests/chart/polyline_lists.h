#pragma once

#include "chart/polylines.h"

#include <QMetaType>
#include <QPointF>

#include <vector>

using Lines = std::vector<std::vector<QPointF>>;
Q_DECLARE_METATYPE(Lines)

// Polylines as plain lists of points, easy to compare and to print.
inline Lines linesOf(const chart::Polylines& polylines)
{
    Lines lines;
    for (std::size_t i = 0; i < polylines.lineCount(); ++i)
        lines.emplace_back(polylines.line(i), polylines.line(i) + polylines.lineLength(i));
    return lines;
}
