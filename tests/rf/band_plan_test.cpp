/*
 * Compares the preset band plans with tables kept here: one of allocations by region and one of
 * built-in bands in hertz. Two helpers turn the tables into the expected plans, and presetCases
 * joins these with each preset's key and title. The same cases then check the bands, the validity
 * of the plan and the lookup by key. Separate tests cover the default preset and keys that must be
 * refused.
 */
#include "rf/band_plan.h"
#include "rf/band_row.h"

#include "expect_bands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using rf::Band;
using rf::BandPlan;
using rf::PresetPlan;

namespace {

struct Edges {
    double lower;
    double upper;
};

// The IARU allocations as published, MHz; none where a region has no such band.
struct AllocationRow {
    const char* name;
    std::optional<Edges> region1;
    std::optional<Edges> region2;
    std::optional<Edges> region3;
};

// The row order is part of what is checked, since regionBands() keeps it and the presets must list
// their bands in the same order.
const std::vector<AllocationRow> allocations = {
    {"160 m", Edges{1.810, 2.000}, Edges{1.800, 2.000}, Edges{1.800, 2.000}},
    {"80 m", Edges{3.500, 3.800}, Edges{3.500, 4.000}, Edges{3.500, 3.900}},
    {"60 m", Edges{5.3515, 5.3665}, Edges{5.3515, 5.3665}, Edges{5.3515, 5.3665}},
    {"40 m", Edges{7.000, 7.200}, Edges{7.000, 7.300}, Edges{7.000, 7.300}},
    {"30 m", Edges{10.100, 10.150}, Edges{10.100, 10.150}, Edges{10.100, 10.150}},
    {"20 m", Edges{14.000, 14.350}, Edges{14.000, 14.350}, Edges{14.000, 14.350}},
    {"17 m", Edges{18.068, 18.168}, Edges{18.068, 18.168}, Edges{18.068, 18.168}},
    {"15 m", Edges{21.000, 21.450}, Edges{21.000, 21.450}, Edges{21.000, 21.450}},
    {"12 m", Edges{24.890, 24.990}, Edges{24.890, 24.990}, Edges{24.890, 24.990}},
    {"10 m", Edges{28.000, 29.700}, Edges{28.000, 29.700}, Edges{28.000, 29.700}},
    {"6 m", Edges{50.000, 52.000}, Edges{50.000, 54.000}, Edges{50.000, 54.000}},
    {"4 m", Edges{70.000, 70.500}, std::nullopt, std::nullopt},
    {"2 m", Edges{144.000, 146.000}, Edges{144.000, 148.000}, Edges{144.000, 148.000}},
    {"1.25 m", std::nullopt, Edges{222.000, 225.000}, std::nullopt},
    {"70 cm", Edges{430.000, 440.000}, Edges{420.000, 450.000}, Edges{430.000, 440.000}},
    {"33 cm", std::nullopt, Edges{902.000, 928.000}, std::nullopt},
    {"23 cm", Edges{1240.000, 1300.000}, Edges{1240.000, 1300.000}, Edges{1240.000, 1300.000}},
};

// The nine bands the chart has always marked, in the hertz they were kept in.
struct HertzRow {
    const char* name;
    double lowerHertz;
    double upperHertz;
};

const std::vector<HertzRow> builtInHertz = {
    {"80 m", 3500000.0, 3900000.0},     {"60 m", 5250000.0, 5410000.0},
    {"40 m", 7000000.0, 7200000.0},     {"30 m", 10100000.0, 10150000.0},
    {"20 m", 14000000.0, 14350000.0},   {"17 m", 18068000.0, 18168000.0},
    {"15 m", 21000000.0, 21450000.0},   {"12 m", 24890000.0, 24990000.0},
    {"10 m", 28000000.0, 29700000.0},
};

struct PresetCase {
    PresetPlan plan;
    BandPlan bands;
    const char* key;
    const char* title;
};

void PrintTo(const PresetCase& c, std::ostream* out)
{
    *out << c.key;
}

// The argument picks the column, as a pointer to one of the members of AllocationRow, so one loop
// serves the three regions.
BandPlan regionBands(std::optional<Edges> AllocationRow::*region)
{
    BandPlan bands;
    for (const AllocationRow& row : allocations) {
        // An empty optional counts as false, so a band the region lacks is skipped and leaves no
        // gap: Region 2 gets 16 of the 17 rows, without 4 m.
        if (const std::optional<Edges>& edges = row.*region)
            bands.push_back(Band{row.name, edges->lower, edges->upper});
    }
    return bands;
}

BandPlan builtInFromHertz()
{
    BandPlan bands;
    // Both operands are whole numbers a double holds exactly, so the quotient is rounded once and
    // equals the literal in MHz: 18068000 / 1e6 gives the same double as 18.068.
    for (const HertzRow& row : builtInHertz)
        bands.push_back(Band{row.name, row.lowerHertz / 1e6, row.upperHertz / 1e6});
    return bands;
}

// Has to stay below allocations and builtInHertz, which must be filled before the helpers read
// them while this is set up. A new preset needs a row here, or the size check against
// rf::presetPlans fails.
const std::vector<PresetCase> presetCases = {
    {PresetPlan::BuiltIn, builtInFromHertz(), "builtin", "Built-in"},
    {PresetPlan::IaruRegion1, regionBands(&AllocationRow::region1), "r1", "IARU Region 1"},
    {PresetPlan::IaruRegion2, regionBands(&AllocationRow::region2), "r2", "IARU Region 2"},
    {PresetPlan::IaruRegion3, regionBands(&AllocationRow::region3), "r3", "IARU Region 3"},
};

class Presets : public testing::TestWithParam<PresetCase> {};

TEST_P(Presets, HoldTheAllocationsEdgesNamesAndOrder)
{
    expectBands(rf::presetBands(GetParam().plan), GetParam().bands);
}

TEST_P(Presets, AreValidPlans)
{
    const std::optional<rf::PlanProblem> problem = rf::bandPlanProblem(rf::presetBands(GetParam().plan));
    // The message is evaluated only if the expectation fails, so problem is not dereferenced when
    // it is empty.
    EXPECT_FALSE(problem) << problem->message;
}

TEST_P(Presets, AreFoundByTheirKeyAndNamedByTheirTitle)
{
    const PresetCase& c = GetParam();
    EXPECT_EQ(rf::presetKey(c.plan), c.key);
    EXPECT_EQ(rf::presetFromKey(c.key), c.plan);
    EXPECT_EQ(rf::presetTitle(c.plan), c.title);
}

// The key serves as the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Plans, Presets, testing::ValuesIn(presetCases),
                         [](const testing::TestParamInfo<PresetCase>& info) { return info.param.key; });

TEST(Presets, BuiltInIsTheDefaultAndListedFirst)
{
    // Compares addresses, not contents: both functions must return a reference to the same plan,
    // and an equal copy would fail.
    EXPECT_EQ(&rf::builtInBands(), &rf::presetBands(PresetPlan::BuiltIn));
    EXPECT_EQ(rf::presetPlans.front(), PresetPlan::BuiltIn);
    EXPECT_EQ(rf::presetPlans.size(), presetCases.size());
}

class NotAPresetKey : public testing::TestWithParam<const char*> {};

TEST_P(NotAPresetKey, IsRefused)
{
    EXPECT_EQ(rf::presetFromKey(GetParam()), std::nullopt);
}

// Mostly near misses of the real keys and titles: another case, a region past the last, a blank
// before or after. They show that a key is matched exactly, with no trimming or folding of case,
// and that a title or a file name does not pass for a key.
INSTANTIATE_TEST_SUITE_P(Keys, NotAPresetKey,
                         testing::Values("", "R1", "r4", " r1", "r1 ", "Built-in", "built-in", "bands.txt"));

} // namespace
