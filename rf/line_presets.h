#pragma once

#include "rf/feedline.h"

#include <array>
#include <string_view>

namespace rf {

// Typical datasheet values of common feedlines; the user may change every
// field after choosing one.
struct LinePreset {
    std::string_view name;
    double characteristicImpedance; // ohm
    double velocityFactor;
    LossPoint loss1; // dB per 100 m at 10 MHz
    LossPoint loss2; // at 100 MHz
};

inline constexpr std::array<LinePreset, 6> LinePresets = {{
    {"RG-58C/U", 50.0, 0.66, {10.0, 4.9}, {100.0, 16.1}},
    {"RG-8X", 50.0, 0.78, {10.0, 3.6}, {100.0, 12.1}},
    {"RG-213/U", 50.0, 0.66, {10.0, 2.0}, {100.0, 6.9}},
    {"LMR-400", 50.0, 0.85, {10.0, 1.3}, {100.0, 3.9}},
    {"RG-59", 75.0, 0.66, {10.0, 3.6}, {100.0, 11.2}},
    {"450-ohm window line", 450.0, 0.91, {10.0, 0.3}, {100.0, 1.0}},
}};

// The name of a line whose values the user gives, not from a preset.
inline constexpr std::string_view CustomLineName = "Custom";

// The preset of that name, ASCII letters in any case; null when none is.
const LinePreset* findLinePreset(std::string_view name);

Feedline feedlineFrom(const LinePreset& preset, double length, LineDirection direction);

} // namespace rf
