/*
 * Words the cursor read-out and finds the place of its label. readoutTextAt turns the pointer's
 * pixel into graph values through the chart's own mapping, then chooses between the Smith chart's
 * text, the time-domain lines, the VSWR view's text and the general quantity text. readoutPlaceAt
 * leaves the VSWR view to readoutPosition and works out the other places itself. Both depend on
 * the mapping of the chart as it stands, and nothing is kept between calls.
 */
#include "app/views/view_readout.h"

#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/plot/readout_text.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/reflection_quantities.h"

#include <cmath>

namespace app {

namespace {

// Stands in for a curve's own reference resistance when the pointer has no nearest curve point.
constexpr double defaultReferenceResistance = 50.0;
constexpr int pointerGap = 15;
// Near the bottom as VSWR 3 is near the bottom of the VSWR axis.
constexpr double nearBottomShare = 2.0 / 19.0;

QString fixed(double value, int decimals, char decimalSeparator)
{
    return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
}

QString frequencyLine(double frequency, char decimalSeparator)
{
    // The value is not scaled, so it must come in MHz: 14.2 with a decimal comma reads "14,200
    // MHz", in steps of 1 kHz.
    return QStringLiteral("Frekvens: %1 MHz").arg(fixed(frequency, 3, decimalSeparator));
}

QString quantityLabel(View view)
{
    switch (view) {
    case View::ReturnLoss:
        return QStringLiteral("Returtap");
    case View::ResistanceAndReactance:
        return QStringLiteral("R, X");
    case View::ImpedanceMagnitude:
        return QStringLiteral("|Z|");
    case View::Phase:
        return QStringLiteral("Fase");
    case View::QualityFactor:
        return QStringLiteral("Q");
    case View::ReflectionMagnitude:
        return QStringLiteral("|\u0393|");
    // Of these three, readoutTextAt lets only a VSWR difference come this far; the Smith chart and
    // the time domain have their own texts.
    case View::Vswr:
    case View::Smith:
    case View::TimeDomain:
        break;
    }
    return QStringLiteral("VSWR");
}

QString quantityUnit(View view)
{
    switch (view) {
    case View::ReturnLoss:
        return QStringLiteral(" dB");
    case View::ResistanceAndReactance:
    case View::ImpedanceMagnitude:
        return QStringLiteral(" \u03a9");
    case View::Phase:
        return QStringLiteral("\u00b0");
    case View::QualityFactor:
    case View::ReflectionMagnitude:
        return {};
    case View::Vswr:
    case View::Smith:
    case View::TimeDomain:
        break;
    }
    return QStringLiteral(":1");
}

QString measureLabel(View view, Measure measure)
{
    // Asked before the view, because |ΔΓ| reads the same from whichever view it is shown.
    if (quantityOf(view, measure) == Quantity::ReflectionDifference)
        return QStringLiteral("|\u0394\u0393|");
    if (measure == Measure::Value)
        return quantityLabel(view);
    // Both letters need their own delta; the general prefix below would give "ΔR, X".
    if (view == View::ResistanceAndReactance)
        return QStringLiteral("\u0394R, \u0394X");
    return QStringLiteral("\u0394") + quantityLabel(view);
}

QString measureUnit(View view, Measure measure)
{
    // |ΔΓ| is a bare number, so it must not pick up the view's unit, such as dB from the return
    // loss view.
    if (quantityOf(view, measure) == Quantity::ReflectionDifference)
        return {};
    // A difference of VSWRs is no ratio.
    if (measure == Measure::Difference && view == View::Vswr)
        return {};
    return quantityUnit(view);
}

std::complex<double> planePointAt(const chart::TChart& chart, const QPoint& pixel)
{
    // On the Smith chart the graph's x is the real part of the reflection and its y the imaginary
    // part.
    return {chart.XImageToGraph(pixel.x()), chart.YImageToGraph(pixel.y())};
}

// The curve the pointer is nearest to on the Smith chart, and its point.
const Curve* nearestCurve(const chart::TChart& chart, const QPoint& pixel, std::size_t& index)
{
    const chart::SeriesPoint nearest = chart.nearestPoint(pixel);
    if (!nearest.isFound())
        return nullptr;
    const Curve* curve = Curve::of(*chart.Series(nearest.series));
    // A series without a curve, or an index past the reflection's points, counts as no nearest
    // point. readoutTextAt uses the index without a further check, so this test has to stay; index
    // is written only on success.
    if (!curve || nearest.index >= curve->shownReflection().points.size())
        return nullptr;
    index = nearest.index;
    return curve;
}

} // namespace

QString quantityReadoutText(View view, double frequency, double value, char decimalSeparator, Measure measure)
{
    // |Γ| lies between 0 and 1 and |ΔΓ| within 0 ... 2: two decimals would tell little.
    const Quantity quantity = quantityOf(view, measure);
    const int decimals = quantity == Quantity::ReflectionMagnitude || quantity == Quantity::ReflectionDifference ? 3 : 2;
    return frequencyLine(frequency, decimalSeparator) + QStringLiteral("\r\n%1: %2%3").arg(
               measureLabel(view, measure), fixed(value, decimals, decimalSeparator), measureUnit(view, measure));
}

QString smithReadoutText(const std::optional<NearestCurvePoint>& nearest, std::complex<double> gamma,
                         double referenceResistance, char decimalSeparator)
{
    // Each arg() fills its own literal before the pieces are joined, so a curve name that contains
    // "%1" stays as it is.
    QString text;
    if (nearest)
        text = nearest->curve + QStringLiteral("\r\n") + frequencyLine(nearest->frequency, decimalSeparator) +
               QStringLiteral("\r\n");
    const std::optional<double> resistance = rf::resistance(gamma, referenceResistance);
    const std::optional<double> reactance = rf::reactance(gamma, referenceResistance);
    if (resistance && reactance) {
        // The sign is written apart from the number so that it stands before the j: a reactance of
        // -25 gives "- j25.00". A tiny negative one such as -0.001 gives "- j0.00".
        text += QStringLiteral("Z: %1 %2 j%3 \u03a9").arg(fixed(*resistance, 2, decimalSeparator),
                                                        *reactance < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                                                        fixed(std::abs(*reactance), 2, decimalSeparator));
    } else {
        text += QStringLiteral("Z: -");
    }
    // Asked apart from the impedance, since one can be finite without the other: on the rim at
    // gamma = j, 50 Ω gives Z = j50, but the VSWR is infinite.
    const std::optional<double> vswr = rf::vswr(gamma);
    text += QStringLiteral("\r\nVSWR: ") +
            (vswr ? fixed(*vswr, 2, decimalSeparator) + QStringLiteral(":1") : QStringLiteral("-"));
    return text;
}

QString acrossReadoutText(View view, const TimeDomainAxes& timeAxes, double across, char decimalSeparator)
{
    // The value must already be in the unit of timeAxes.across; no velocity factor is at hand here
    // to convert it.
    if (view == View::TimeDomain)
        return acrossReadoutLine(timeAxes.across, across, decimalSeparator);
    return frequencyLine(across, decimalSeparator);
}

QString readoutTextAt(const chart::TChart& chart, View view, const QPoint& pixel, char decimalSeparator,
                      const TimeDomainAxes& timeAxes, Measure measure)
{
    // False for the Smith view showing |ΔΓ|, which is drawn over frequency and goes on to the
    // Cartesian texts below.
    if (isSmithChart(view, measure)) {
        std::size_t index = 0;
        const Curve* curve = nearestCurve(chart, pixel, index);
        std::optional<NearestCurvePoint> nearest;
        if (curve)
            nearest = NearestCurvePoint{curve->legendName(), curve->shownReflection().points[index].frequency};
        // The same place in the plane means another impedance for another reference: the centre
        // reads 50 Ω against 50 and 75 Ω against 75.
        const double reference = curve ? curve->shownReflection().facts.referenceResistance
                                       : defaultReferenceResistance;
        // Z and VSWR belong to the place under the pointer, not to the nearest curve point, which
        // lends only its name, frequency and reference.
        return smithReadoutText(nearest, planePointAt(chart, pixel), reference, decimalSeparator);
    }
    // In the time-domain view this holds the distance or time instead of a frequency.
    const double frequency = chart.XImageToGraph(pixel.x());
    const double value = chart.YImageToGraph(pixel.y());
    // Has to come before the general text, which would label the distance as a frequency in MHz.
    if (view == View::TimeDomain)
        return acrossReadoutLine(timeAxes.across, frequency, decimalSeparator) + QStringLiteral("\r\n") +
               quantityReadoutLine(timeAxes.quantity, value, decimalSeparator);
    if (showsVswrAxis(view, measure))
        return readoutText(frequency, value, decimalSeparator);
    return quantityReadoutText(view, frequency, value, decimalSeparator, measure);
}

QPoint readoutPlaceAt(const chart::TChart& chart, View view, const QPoint& pixel, const QSize& labelSize,
                      Measure measure)
{
    // These are the intervals now visible, so the label's side follows the zoom. On a log axis
    // showing 1 to 100 the middle below is 10, not 50.5; taking the roots before multiplying keeps
    // the product of large limits from overflowing.
    const chart::Interval across = chart.visibleX();
    const chart::Interval up = chart.visibleY();
    const double x = chart.XImageToGraph(pixel.x());
    const double y = chart.YImageToGraph(pixel.y());
    // The middle of what shows, on a log axis the middle of its decades.
    const double middle = chart.bottomAxisScale() == chart::AxisScale::Log ? std::sqrt(across.lo) * std::sqrt(across.hi)
                                                                          : (across.lo + across.hi) / 2.0;
    if (showsVswrAxis(view, measure))
        return readoutPosition(pixel.x(), pixel.y(), x, y, middle);
    // A pointer exactly in the middle gets its label on the right.
    const bool left = x > middle;
    // On the Smith chart the lower half of what shows puts the label above the pointer. Elsewhere
    // only the lowest 2/19 does: with 0 to 38 visible, values under 4.
    const bool above = isSmithChart(view, measure) ? y < (up.lo + up.hi) / 2.0
                                           : y - up.lo < (up.hi - up.lo) * nearBottomShare;
    // The result is the label's top left corner, hence the label's size is subtracted only on the
    // left and above. For a pointer at x = 300 and a label 100 wide, that is 185 on the left or
    // 315 on the right. Pixel rows grow downwards, so above means a smaller y.
    return {left ? pixel.x() - pointerGap - labelSize.width() : pixel.x() + pointerGap,
            above ? pixel.y() - pointerGap - labelSize.height() : pixel.y() + pointerGap};
}

} // namespace app
