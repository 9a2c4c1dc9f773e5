/*
 * Builds the multi-line text for the curve nearest the pointer and finds a place for it. A pixel
 * leads to the nearest drawn point, from there to the curve that owns the line, then to a
 * frequency at which the curve is read. The reading is turned into text separately, and the label
 * is placed last, since its size depends on that text. A pixel with nothing to read gives nullopt,
 * and no state is kept between calls.
 */
#include "app/views/analyser_readout.h"

#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/views/view_chart.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/reflection_interpolation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Pixels left free between the pointer and the label, across and down alike.
constexpr int pointerGap = 15;
// From here on a number in fixed notation would be counted, not read.
constexpr double largestFixed = 1e12;

QString number(double value, int decimals, char decimalSeparator)
{
    // NaN and infinity fail this comparison as well and take the exponent form. With a comma as
    // separator, 2.5e12 reads "2,500e+12".
    if (std::fabs(value) < largestFixed)
        return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3e", value);
    return QString::fromLatin1(buffer).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
}

// "Name: value unit", or "Name: -".
QString figureText(const QString& name, const QString& key, const PointReading& reading, char decimalSeparator,
                   const QString& unit)
{
    const PointFigure& figure = pointFigure(key);
    const std::optional<double> value = figure.value(reading);
    if (!value)
        return name + QStringLiteral(": -");
    // One arg call fills all three places at once, so text put in is not itself searched for place
    // markers.
    return QStringLiteral("%1: %2%3").arg(name, number(*value, figure.decimals, decimalSeparator), unit);
}

// A curve may own several lines, and a hit on one of them is enough. The line is only compared,
// never dereferenced; a line of no visible curve gives null.
const Curve* curveOfLine(const chart::TChart& chart, const chart::TLineSeries* line)
{
    for (const Curve* curve : visibleCurvesOnChart(chart)) {
        const std::vector<chart::TLineSeries*> lines = curve->lines();
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return curve;
    }
    return nullptr;
}

} // namespace

QString analyserReadoutText(const QString& curve, const PointReading& reading, char decimalSeparator)
{
    const auto text = [&](const QString& name, const QString& key, const QString& unit = QString()) {
        return figureText(name, key, reading, decimalSeparator, unit);
    };
    const QString ohm = QStringLiteral(" \u03a9");
    const QString gap = QStringLiteral("   ");
    QStringList lines;
    lines << curve;
    lines << QStringLiteral("Frekvens: %1 MHz").arg(number(reading.frequency, 3, decimalSeparator));
    lines << text(QStringLiteral("VSWR"), QStringLiteral("vswr"), QStringLiteral(":1")) + gap
                 + text(QStringLiteral("Returtap"), QStringLiteral("rl"), QStringLiteral(" dB"));
    // R and X are fetched as numbers, not through text(), because the sign of X stands before the
    // j: 50 and -12.5 read "Z: 50.00 - j12.50 Ω". If either has no value, the whole impedance is
    // "-".
    const std::optional<double> r = pointFigure(QStringLiteral("r")).value(reading);
    const std::optional<double> x = pointFigure(QStringLiteral("x")).value(reading);
    const QString impedance = r && x ? QStringLiteral("Z: %1 %2 j%3 \u03a9")
                                           .arg(number(*r, 2, decimalSeparator), *x < 0 ? QStringLiteral("-")
                                                                                         : QStringLiteral("+"),
                                                number(std::abs(*x), 2, decimalSeparator))
                                     : QStringLiteral("Z: -");
    lines << impedance + gap + text(QStringLiteral("|Z|"), QStringLiteral("absz"), ohm) + gap
                 + text(QStringLiteral("Fase"), QStringLiteral("phase"), QStringLiteral("\u00b0"));
    // The element the reactance looks like: a coil or a capacitor.
    QString element = QStringLiteral("L/C: -");
    // Ls is tried first and Cs only when Ls has no value; with neither, the text set above stays.
    if (pointFigure(QStringLiteral("ls")).value(reading))
        element = text(QStringLiteral("Ls"), QStringLiteral("ls"), QStringLiteral(" \u00b5H"));
    else if (pointFigure(QStringLiteral("cs")).value(reading))
        element = text(QStringLiteral("Cs"), QStringLiteral("cs"), QStringLiteral(" pF"));
    lines << text(QStringLiteral("Q"), QStringLiteral("q")) + gap + element;
    lines << text(QStringLiteral("Rp"), QStringLiteral("rp"), ohm) + gap + text(QStringLiteral("Xp"), QStringLiteral("xp"), ohm);
    lines << text(QStringLiteral("|\u0393|"), QStringLiteral("gamma")) + gap
                 + text(QStringLiteral("Mismatch loss"), QStringLiteral("ml"), QStringLiteral(" dB")) + gap
                 + text(QStringLiteral("Reflected power"), QStringLiteral("refl"), QStringLiteral(" %"));
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<AnalyserReading> analyserReadingAt(const chart::TChart& chart, View view, const QPoint& pixel)
{
    // The Smith chart is let through without a frequency axis, because its nearest point supplies
    // the frequency below.
    if (view != View::Smith && !hasFrequencyAxis(view))
        return std::nullopt;
    const chart::SeriesPoint nearest = chart.nearestPoint(pixel);
    if (!nearest.isFound())
        return std::nullopt;
    const Curve* curve = curveOfLine(chart, chart.Series(nearest.series));
    if (!curve)
        return std::nullopt;
    // On a frequency axis the pointer's own position counts, not the nearest point's, so the
    // reading can fall between two sweep points. The nearest point then only picks the curve.
    double frequency = chart.XImageToGraph(pixel.x());
    if (view == View::Smith) {
        // The plane has no frequency axis: the point's own.
        const touchstone::SweepPoints& points = curve->shownReflection().points;
        // The index comes from the drawn line, so it is checked against the list it is about to
        // index.
        if (nearest.index >= points.size())
            return std::nullopt;
        frequency = points[nearest.index].frequency;
    }
    // Only the frequency is carried over to the load's points; the index found above belongs to
    // the shown reflection and is not used here.
    const rf::ReflectionInterpolation load(curve->loadReflection().points);
    return AnalyserReading{curve->legendName(), pointReadingAt(*curve, load, frequency)};
}

QPoint besidePointer(const chart::TChart& chart, const QPoint& pixel, const QSize& labelSize)
{
    const QRect plot = chart.plotArea();
    // The label goes to the side with more room. With the plot's centre at 300 and a label 120
    // wide, a pointer at 400 puts its left edge at 400 - 15 - 120 = 265, and a pointer at 100 puts
    // it at 115.
    const bool left = pixel.x() > plot.center().x();
    const bool above = pixel.y() > plot.center().y();
    // May still lie partly outside the chart; the clamp below corrects that. Its upper bound is
    // kept from going negative, as std::clamp needs bounds in order, so a label larger than the
    // chart starts at 0.
    const QPoint place(left ? pixel.x() - pointerGap - labelSize.width() : pixel.x() + pointerGap,
                       above ? pixel.y() - pointerGap - labelSize.height() : pixel.y() + pointerGap);
    // Inside the chart, where it can be read whole.
    return {std::clamp(place.x(), 0, std::max(0, chart.width() - labelSize.width())),
            std::clamp(place.y(), 0, std::max(0, chart.height() - labelSize.height()))};
}

} // namespace app
