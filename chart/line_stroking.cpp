/*
 * Builds painter paths from the polylines and strokes them without a fill. An undashed pen gets a
 * single path for all lines, while a dashed one gets a path and a shifted pen for each line.
 */
#include "line_stroking.h"

#include "dash_pattern.h"

#include <QPainter>
#include <QPainterPath>

namespace chart {

namespace {

void addLine(QPainterPath& path, const QPointF* line, std::size_t length)
{
    // Reads the first point unconditionally, so a line needs at least one.
    path.moveTo(line[0]);
    for (std::size_t i = 1; i < length; ++i)
        path.lineTo(line[i]);
}

} // namespace

void strokeLines(QPainter& painter, const Polylines& lines, const QPen& pen, const std::vector<double>* starts)
{
    painter.setBrush(Qt::NoBrush);
    const DashPattern dashes(pen);
    if (!dashes.isDashed()) {
        QPainterPath path;
        for (std::size_t i = 0; i < lines.lineCount(); ++i)
            addLine(path, lines.line(i), lines.lineLength(i));
        painter.setPen(pen);
        painter.drawPath(path);
        return;
    }
    // QPainter starts the pattern afresh on every path.
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        QPainterPath path;
        addLine(path, lines.line(i), lines.lineLength(i));
        // Without `starts`, or past its end, a line begins at position 0 of the pattern.
        painter.setPen(dashes.penAt(starts && i < starts->size() ? (*starts)[i] : 0.0));
        painter.drawPath(path);
    }
}

} // namespace chart
