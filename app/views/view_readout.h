#pragma once

#include "app/views/time_domain_axes.h"
#include "app/views/view.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <complex>
#include <optional>

namespace chart {
class TChart;
}

namespace app {

// The cursor read-out in a Cartesian view other than VSWR: "Frekvens: %.3f
// MHz", a CR LF, then the view's quantity with two decimals and its unit
// ("Returtap: 12.34 dB", "R, X: 50.00 Ω", "|Z|: 50.00 Ω", "Fase: -12.34°",
// "Q: 12.34", "|Γ|: 0.123"), or the difference `measure` shows ("ΔVSWR: 0.12",
// "ΔR, ΔX: -3.20 Ω", "|ΔΓ|: 0.123"). The VSWR view's read-out is
// readoutText() as always.
QString quantityReadoutText(View view, double frequency, double value, char decimalSeparator,
                            Measure measure = Measure::Value);

// The curve point nearest the pointer on the Smith chart: the curve's name
// as the legend shows it and the point's frequency.
struct NearestCurvePoint {
    QString curve;
    double frequency = 0.0;
};

// On the Smith chart: the nearest curve point's curve and frequency (lines
// only when there is one), then "Z: R + jX Ω" and "VSWR: %.2f:1" of the
// plane point `gamma` against `referenceResistance`; "Z: -" and "VSWR: -"
// where there is no finite value (an open; outside the rim).
QString smithReadoutText(const std::optional<NearestCurvePoint>& nearest, std::complex<double> gamma,
                         double referenceResistance, char decimalSeparator);

// The line that names where `across` lies: "Frekvens: %.3f MHz", or in the
// time-domain view its distance or time ("Avstand: 12.34 m").
QString acrossReadoutText(View view, const TimeDomainAxes& timeAxes, double across, char decimalSeparator);

// What the read-out says for the pointer at `pixel` in `view` showing
// `measure`, from the chart's last picture and the curves on it; in the
// time-domain view the distance or time, then the quantity shown
// ("Impuls: 0.123").
QString readoutTextAt(const chart::TChart& chart, View view, const QPoint& pixel, char decimalSeparator,
                      const TimeDomainAxes& timeAxes = {}, Measure measure = Measure::Value);

// Where the read-out label of `labelSize` goes for the pointer at `pixel`:
// in the VSWR view as always; elsewhere beside the pointer towards the
// middle of what shows, above it near the bottom of the plot.
QPoint readoutPlaceAt(const chart::TChart& chart, View view, const QPoint& pixel, const QSize& labelSize,
                      Measure measure = Measure::Value);

} // namespace app
