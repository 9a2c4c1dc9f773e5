#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// One amateur band: the chart marks it and the key figures are given for it.
struct Band {
    std::string name; // as the user reads it: "20 m", "70 cm"
    double lower;     // MHz
    double upper;     // MHz, above lower
};

// The bands in the order the user keeps them; key figures and tables list
// bands in this order. Bands may overlap.
using BandPlan = std::vector<Band>;

// The plans the program ships. BuiltIn is the default: the nine HF bands the
// chart always marked. The IARU regions reach from 160 m to 23 cm.
enum class PresetPlan { BuiltIn, IaruRegion1, IaruRegion2, IaruRegion3 };

inline constexpr std::array<PresetPlan, 4> presetPlans = {PresetPlan::BuiltIn, PresetPlan::IaruRegion1,
                                                         PresetPlan::IaruRegion2, PresetPlan::IaruRegion3};

const BandPlan& presetBands(PresetPlan plan);
inline const BandPlan& builtInBands()
{
    return presetBands(PresetPlan::BuiltIn);
}

// For menus: "Built-in", "IARU Region 1", ...
std::string_view presetTitle(PresetPlan plan);

// For the command line and the settings: "builtin", "r1", "r2", "r3". Keys
// are matched exactly; anything else is not a preset (a band file, say).
std::string_view presetKey(PresetPlan plan);
std::optional<PresetPlan> presetFromKey(std::string_view key);

} // namespace rf
