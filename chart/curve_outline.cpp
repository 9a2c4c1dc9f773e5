#include "curve_outline.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool needsOutline(const QColor& line, const QColor& background)
{
    return contrastRatio(line, background) < 3.0;
}

QPen outlinePen(const QPen& pen, const CurveOutline& outline)
{
    // QPainter measures dashes in pen widths, a width below 1 counting as 1.
    const qreal width = std::max<qreal>(pen.widthF(), 1.0);
    const qreal wider = width + 2.0 * outline.edge;
    QPen under = pen;
    under.setColor(outline.color);
    under.setWidthF(wider);
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen)
        return under;
    // Edged along the dashes' sides only: wider ends would close the gaps.
    // A square or round end reaches half a width past its dash; the flat
    // ends of the outline's dashes are moved out as far.
    const qreal reach = pen.capStyle() == Qt::FlatCap ? 0.0 : width / 2.0;
    QList<qreal> pattern = pen.dashPattern();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const qreal pixels = pattern[i] * width + (i % 2 == 0 ? 2.0 * reach : -2.0 * reach);
        pattern[i] = std::max<qreal>(pixels, 0.0) / wider;
    }
    under.setCapStyle(Qt::FlatCap);
    under.setDashPattern(pattern);
    under.setDashOffset((pen.dashOffset() * width + reach) / wider);
    return under;
}

} // namespace chart
