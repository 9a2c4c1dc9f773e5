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

} // namespace app
