#pragma once

#include "app/curves/shown_points.h"

#include <QString>

#include <array>
#include <optional>

namespace app {

// The ways the chart shows the curves, in the menu's and the shortcuts'
// order. Vswr is the default and draws as the program always has.
enum class View {
    Vswr,
    ReturnLoss,
    ResistanceAndReactance,
    ImpedanceMagnitude,
    Phase,
    Smith,
    TimeDomain,
    QualityFactor,
    ReflectionMagnitude
};

inline constexpr std::array<View, 9> allViews = {View::Vswr,          View::ReturnLoss,
                                                 View::ResistanceAndReactance, View::ImpedanceMagnitude,
                                                 View::Phase,         View::Smith,
                                                 View::TimeDomain,    View::QualityFactor,
                                                 View::ReflectionMagnitude};

// What a view puts across: the frequency; the plane of the Smith chart,
// whose points still have a frequency each; or the time along the lines
// (distance or nanoseconds), where no point has a frequency. Band bars,
// Zoom to band, the frequency markers and a zoom into the frequencies
// belong to the views whose points have frequencies.
enum class Across { Frequency, Plane, Time };
Across acrossOf(View view);
bool pointsHaveFrequencies(View view);

// For the command line and saved state: "vswr", "rl", "rx", "absz",
// "phase", "smith", "tdr", "q", "gamma"; matched exactly.
QString viewKey(View view);
std::optional<View> viewFromKey(const QString& key);

// The menu's text, with its mnemonic.
QString viewTitle(View view);

// The digit of the view's Ctrl+digit key, 1 ... 9 in the menu's order.
int viewShortcutDigit(View view);

// What each curve's series holds in the view.
Quantity quantityOf(View view);

// What the views show of the curves: their quantities (as always); each
// curve's difference to a reference in the view's quantity, on a value axis
// centred on 0 (the Smith chart shows the points themselves, the reference
// drawn thicker); or |ΔΓ|, how far each reflection lies from the
// reference's, phase included, over frequency on a 0 ... 2 axis, from the
// Smith chart too. The time-domain view shows itself whatever the measure.
enum class Measure { Value, Difference, ReflectionDifference };

// What each curve's series holds in `view` showing `measure`.
Quantity quantityOf(View view, Measure measure);
Across acrossOf(View view, Measure measure);

// Whether the chart is the Smith chart: the Smith view, but for |ΔΓ|.
bool isSmithChart(View view, Measure measure);

// Whether the value axis is the VSWR view's own, 1 ... 20 at least.
bool showsVswrAxis(View view, Measure measure);

} // namespace app
