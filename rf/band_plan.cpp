#include "rf/band_plan.h"

namespace rf {

namespace {

// Function-local tables: a plan may be asked for while other statics are
// still being set up.

// A decimal literal and a whole number of hertz divided by 1e6 both round to
// the nearest double, so these MHz edges draw the bars and give the figures
// exactly as the hertz table they replace did.
const BandPlan& builtIn()
{
    static const BandPlan bands = {
        {"80 m", 3.5, 3.9},
        {"60 m", 5.25, 5.41},
        {"40 m", 7.0, 7.2},
        {"30 m", 10.1, 10.15},
        {"20 m", 14.0, 14.35},
        {"17 m", 18.068, 18.168},
        {"15 m", 21.0, 21.45},
        {"12 m", 24.89, 24.99},
        {"10 m", 28.0, 29.7},
    };
    return bands;
}

const BandPlan& iaruRegion1()
{
    static const BandPlan bands = {
        {"160 m", 1.81, 2.0},
        {"80 m", 3.5, 3.8},
        {"60 m", 5.3515, 5.3665},
        {"40 m", 7.0, 7.2},
        {"30 m", 10.1, 10.15},
        {"20 m", 14.0, 14.35},
        {"17 m", 18.068, 18.168},
        {"15 m", 21.0, 21.45},
        {"12 m", 24.89, 24.99},
        {"10 m", 28.0, 29.7},
        {"6 m", 50.0, 52.0},
        {"4 m", 70.0, 70.5},
        {"2 m", 144.0, 146.0},
        {"70 cm", 430.0, 440.0},
        {"23 cm", 1240.0, 1300.0},
    };
    return bands;
}

const BandPlan& iaruRegion2()
{
    static const BandPlan bands = {
        {"160 m", 1.8, 2.0},
        {"80 m", 3.5, 4.0},
        {"60 m", 5.3515, 5.3665},
        {"40 m", 7.0, 7.3},
        {"30 m", 10.1, 10.15},
        {"20 m", 14.0, 14.35},
        {"17 m", 18.068, 18.168},
        {"15 m", 21.0, 21.45},
        {"12 m", 24.89, 24.99},
        {"10 m", 28.0, 29.7},
        {"6 m", 50.0, 54.0},
        {"2 m", 144.0, 148.0},
        {"1.25 m", 222.0, 225.0},
        {"70 cm", 420.0, 450.0},
        {"33 cm", 902.0, 928.0},
        {"23 cm", 1240.0, 1300.0},
    };
    return bands;
}

const BandPlan& iaruRegion3()
{
    static const BandPlan bands = {
        {"160 m", 1.8, 2.0},
        {"80 m", 3.5, 3.9},
        {"60 m", 5.3515, 5.3665},
        {"40 m", 7.0, 7.3},
        {"30 m", 10.1, 10.15},
        {"20 m", 14.0, 14.35},
        {"17 m", 18.068, 18.168},
        {"15 m", 21.0, 21.45},
        {"12 m", 24.89, 24.99},
        {"10 m", 28.0, 29.7},
        {"6 m", 50.0, 54.0},
        {"2 m", 144.0, 148.0},
        {"70 cm", 430.0, 440.0},
        {"23 cm", 1240.0, 1300.0},
    };
    return bands;
}

} // namespace

const BandPlan& presetBands(PresetPlan plan)
{
    switch (plan) {
    case PresetPlan::IaruRegion1:
        return iaruRegion1();
    case PresetPlan::IaruRegion2:
        return iaruRegion2();
    case PresetPlan::IaruRegion3:
        return iaruRegion3();
    case PresetPlan::BuiltIn:
        break;
    }
    return builtIn();
}

std::string_view presetTitle(PresetPlan plan)
{
    switch (plan) {
    case PresetPlan::IaruRegion1:
        return "IARU Region 1";
    case PresetPlan::IaruRegion2:
        return "IARU Region 2";
    case PresetPlan::IaruRegion3:
        return "IARU Region 3";
    case PresetPlan::BuiltIn:
        break;
    }
    return "Built-in";
}

std::string_view presetKey(PresetPlan plan)
{
    switch (plan) {
    case PresetPlan::IaruRegion1:
        return "r1";
    case PresetPlan::IaruRegion2:
        return "r2";
    case PresetPlan::IaruRegion3:
        return "r3";
    case PresetPlan::BuiltIn:
        break;
    }
    return "builtin";
}

std::optional<PresetPlan> presetFromKey(std::string_view key)
{
    for (const PresetPlan plan : presetPlans) {
        if (presetKey(plan) == key)
            return plan;
    }
    return std::nullopt;
}

} // namespace rf
