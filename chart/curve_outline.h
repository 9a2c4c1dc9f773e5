#pragma once

#include <QColor>
#include <QPen>

namespace chart {

// A thin dark edge along both sides of a curve, so that a pale one still
// shows on white paper.
struct CurveOutline {
    QColor color = QColor(64, 64, 64);
    qreal edge = 0.5; // pixels each side
};

// The contrast of two colours as the accessibility guidelines measure it,
// from 1 (alike) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// A line under 3:1 against its background, the least the guidelines ask of
// the parts of a graphic, is lost on paper.
bool needsOutline(const QColor& line, const QColor& background);

// What goes under `pen` to draw the outline: wider by the edge each side, in
// the outline's colour, its dashes at the same pixels as the pen's.
QPen outlinePen(const QPen& pen, const CurveOutline& outline);

} // namespace chart
