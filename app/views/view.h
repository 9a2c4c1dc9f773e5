#pragma once

#include "app/curves/shown_points.h"

#include <QString>

#include <array>
#include <optional>

namespace app {

// The ways the chart shows the curves, in the menu's and the shortcuts'
// order. Vswr is the default and draws as the program always has.
enum class View { Vswr, ReturnLoss, ResistanceAndReactance, ImpedanceMagnitude, Phase, Smith };

inline constexpr std::array<View, 6> allViews = {View::Vswr,      View::ReturnLoss,
                                                 View::ResistanceAndReactance, View::ImpedanceMagnitude,
                                                 View::Phase,     View::Smith};

// For the command line and saved state: "vswr", "rl", "rx", "absz",
// "phase", "smith"; matched exactly.
QString viewKey(View view);
std::optional<View> viewFromKey(const QString& key);

// The menu's text, with its mnemonic.
QString viewTitle(View view);

// What each curve's series holds in the view.
Quantity quantityOf(View view);

} // namespace app
