#include "rf/band_plan.h"

namespace rf {

namespace {

// Plans are function-local statics: one may be asked for while other
// statics are still being set up.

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

struct Edges {
    double lower;
    double upper;
};

// The IARU allocations, one row a band with its edges in each region; none
// where a region has no such band.
struct Allocation {
    const char* name;
    std::optional<Edges> region1;
    std::optional<Edges> region2;
    std::optional<Edges> region3;
};

constexpr Allocation allocations[] = {
    {"160 m", Edges{1.81, 2.0}, Edges{1.8, 2.0}, Edges{1.8, 2.0}},
    {"80 m", Edges{3.5, 3.8}, Edges{3.5, 4.0}, Edges{3.5, 3.9}},
    {"60 m", Edges{5.3515, 5.3665}, Edges{5.3515, 5.3665}, Edges{5.3515, 5.3665}},
    {"40 m", Edges{7.0, 7.2}, Edges{7.0, 7.3}, Edges{7.0, 7.3}},
    {"30 m", Edges{10.1, 10.15}, Edges{10.1, 10.15}, Edges{10.1, 10.15}},
    {"20 m", Edges{14.0, 14.35}, Edges{14.0, 14.35}, Edges{14.0, 14.35}},
    {"17 m", Edges{18.068, 18.168}, Edges{18.068, 18.168}, Edges{18.068, 18.168}},
    {"15 m", Edges{21.0, 21.45}, Edges{21.0, 21.45}, Edges{21.0, 21.45}},
    {"12 m", Edges{24.89, 24.99}, Edges{24.89, 24.99}, Edges{24.89, 24.99}},
    {"10 m", Edges{28.0, 29.7}, Edges{28.0, 29.7}, Edges{28.0, 29.7}},
    {"6 m", Edges{50.0, 52.0}, Edges{50.0, 54.0}, Edges{50.0, 54.0}},
    {"4 m", Edges{70.0, 70.5}, std::nullopt, std::nullopt},
    {"2 m", Edges{144.0, 146.0}, Edges{144.0, 148.0}, Edges{144.0, 148.0}},
    {"1.25 m", std::nullopt, Edges{222.0, 225.0}, std::nullopt},
    {"70 cm", Edges{430.0, 440.0}, Edges{420.0, 450.0}, Edges{430.0, 440.0}},
    {"33 cm", std::nullopt, Edges{902.0, 928.0}, std::nullopt},
    {"23 cm", Edges{1240.0, 1300.0}, Edges{1240.0, 1300.0}, Edges{1240.0, 1300.0}},
};

BandPlan regionBands(std::optional<Edges> Allocation::*region)
{
    BandPlan bands;
    for (const Allocation& allocation : allocations) {
        if (const std::optional<Edges>& edges = allocation.*region)
            bands.push_back(Band{allocation.name, edges->lower, edges->upper});
    }
    return bands;
}

const BandPlan& iaruRegion1()
{
    static const BandPlan bands = regionBands(&Allocation::region1);
    return bands;
}

const BandPlan& iaruRegion2()
{
    static const BandPlan bands = regionBands(&Allocation::region2);
    return bands;
}

const BandPlan& iaruRegion3()
{
    static const BandPlan bands = regionBands(&Allocation::region3);
    return bands;
}

struct PresetNames {
    PresetPlan plan;
    std::string_view key;
    std::string_view title;
};

constexpr PresetNames presetNames[] = {
    {PresetPlan::BuiltIn, "builtin", "Built-in"},
    {PresetPlan::IaruRegion1, "r1", "IARU Region 1"},
    {PresetPlan::IaruRegion2, "r2", "IARU Region 2"},
    {PresetPlan::IaruRegion3, "r3", "IARU Region 3"},
};

const PresetNames& namesOf(PresetPlan plan)
{
    for (const PresetNames& names : presetNames) {
        if (names.plan == plan)
            return names;
    }
    return presetNames[0];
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
    return namesOf(plan).title;
}

std::string_view presetKey(PresetPlan plan)
{
    return namesOf(plan).key;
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
