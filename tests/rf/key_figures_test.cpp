/*
 * Checks the figures rf::keyFigures derives from a VSWR curve: its lowest point, the window around
 * that point where the curve stays at or under 2, and a summary for each band the sweep reaches.
 * The first table feeds every curve in as points and as separate arrays, forwards and backwards,
 * and expects the same figures each time, so the result cannot depend on input order or layout.
 * The second table passes a band plan as well and checks which of its bands come back, with what
 * edges and in what order.
 */
#include "rf/key_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using rf::BandFigures;
using rf::KeyFigures;
using touchstone::VswrPoint;
using rf::Window2;

namespace {

// Interpolated edges carry a rounding error or two.
constexpr double tolerance = 1e-12;

struct FiguresCase {
    std::string name;
    std::vector<VswrPoint> points; // frequency (MHz), VSWR
    std::optional<VswrPoint> lowest;
    // Edges lie where the straight line between neighbouring points crosses 2. An edge is open
    // when the sweep ends before the curve goes over 2; a point at exactly 2 with a higher
    // neighbour beyond it is a closed edge. Empty when the curve never comes down to 2.
    std::optional<Window2> window2;
    // A band's lowestVswr is empty when the sweep crosses it without a point inside, yet
    // wholeBandUnder2 may still be true there, since it is judged from the curve between points.
    // It is false when the sweep stops inside the band.
    std::vector<BandFigures> bands;
};

// GoogleTest finds this by argument type and prints the name in a failure instead of the struct's
// raw bytes.
void PrintTo(const FiguresCase& c, std::ostream* out)
{
    *out << c.name;
}

void expectFigures(const KeyFigures& actual, const FiguresCase& expected)
{
    // Stops this function when only one side has a value, so neither optional is dereferenced
    // empty. It returns from here alone: the caller goes on to its next input order.
    ASSERT_EQ(actual.lowest.has_value(), expected.lowest.has_value());
    if (expected.lowest) {
        // Compared exactly, because the lowest point is one of the input points and not an
        // interpolated one.
        EXPECT_EQ(actual.lowest->vswr, expected.lowest->vswr);
        EXPECT_EQ(actual.lowest->frequency, expected.lowest->frequency);
    }
    ASSERT_EQ(actual.window2.has_value(), expected.window2.has_value());
    if (expected.window2) {
        EXPECT_NEAR(actual.window2->lowEdge, expected.window2->lowEdge, tolerance);
        EXPECT_NEAR(actual.window2->highEdge, expected.window2->highEdge, tolerance);
        EXPECT_EQ(actual.window2->lowEdgeOpen, expected.window2->lowEdgeOpen);
        EXPECT_EQ(actual.window2->highEdgeOpen, expected.window2->highEdgeOpen);
    }
    ASSERT_EQ(actual.bands.size(), expected.bands.size());
    for (std::size_t i = 0; i < expected.bands.size(); ++i) {
        SCOPED_TRACE("band " + expected.bands[i].name);
        EXPECT_EQ(actual.bands[i].name, expected.bands[i].name);
        EXPECT_EQ(actual.bands[i].lower, expected.bands[i].lower);
        EXPECT_EQ(actual.bands[i].upper, expected.bands[i].upper);
        // Two optionals are equal when both are empty or both hold equal values, so a missing
        // lowest is checked here too.
        EXPECT_EQ(actual.bands[i].lowestVswr, expected.bands[i].lowestVswr);
        EXPECT_EQ(actual.bands[i].wholeBandUnder2, expected.bands[i].wholeBandUnder2);
    }
}

class KeyFiguresTable : public testing::TestWithParam<FiguresCase> {};

TEST_P(KeyFiguresTable, GivesTheFiguresInAnyPointOrder)
{
    const FiguresCase& c = GetParam();
    {
        SCOPED_TRACE("file order");
        expectFigures(rf::keyFigures(c.points), c);
    }
    // Matters most for equal minima: with 1.3 at both 3.6 and 3.8 MHz a search from this end meets
    // 3.8 first, yet 3.6 must still be reported.
    std::vector<VswrPoint> reversed(c.points.rbegin(), c.points.rend());
    {
        SCOPED_TRACE("reversed");
        expectFigures(rf::keyFigures(reversed), c);
    }
    // As a chart keeps a curve: two arrays, the frequencies side by side or
    // inside other values (a sweep's points), which must not be read.
    const std::vector<VswrPoint>& fileOrder = c.points;
    // std::as_const gives both pointers the same type, which the braced list needs for its element
    // type to be deduced.
    for (const std::vector<VswrPoint>* order : {&fileOrder, &std::as_const(reversed)}) {
        for (std::size_t stride : {1, 3}) {
            SCOPED_TRACE(std::string(order == &fileOrder ? "arrays in file order" : "arrays reversed")
                         + ", frequencies " + std::to_string(stride) + " apart");
            std::vector<double> frequencies;
            std::vector<double> vswrs;
            for (const VswrPoint& point : *order) {
                frequencies.push_back(point.frequency);
                // Adds stride - 1 fillers behind each frequency: none for 1, and 14.0, 1.0, 1.0
                // for 3. A filler read as a frequency of 1 MHz would upset the order and the
                // edges.
                frequencies.resize(frequencies.size() + stride - 1, 1.0);
                vswrs.push_back(point.vswr);
            }
            // The count is the number of points, not the length of the spread-out frequency array.
            // In the NoPoint case it is 0 and the pointers may be null.
            expectFigures(rf::keyFigures(frequencies.data(), stride, vswrs.data(), order->size()), c);
        }
    }
}

// Expected edges are written as the interpolation itself. In LowestAtTheSweepEnd the curve falls
// from 2.5 at 7.2 to 1.1 at 7.3 MHz, so it crosses 2 at 7.3 - 0.1 * 0.9 / 1.4, about 7.236. The
// stretch from 7.0 to 7.1 is under 2 as well but is no part of the window, which holds only the
// stretch around the lowest point.
const std::vector<FiguresCase> figuresCases = {
    {"DipInside",
     {{13.0, 3.0}, {14.0, 1.5}, {15.0, 3.0}},
     VswrPoint{14.0, 1.5},
     Window2{14.0 - 1.0 / 3.0, 14.0 + 1.0 / 3.0, false, false},
     {{"20 m", 14.0, 14.35, 1.5, false}}},
    {"BothEdgesOpenAndWholeBandUnder2",
     {{14.0, 1.8}, {14.2, 1.2}, {14.35, 1.9}},
     VswrPoint{14.2, 1.2},
     Window2{14.0, 14.35, true, true},
     {{"20 m", 14.0, 14.35, 1.2, true}}},
    {"LowestAtTheSweepEnd",
     {{7.0, 1.5}, {7.1, 1.9}, {7.2, 2.5}, {7.3, 1.1}},
     VswrPoint{7.3, 1.1},
     Window2{7.3 - 0.1 * 0.9 / 1.4, 7.3, false, true},
     {{"40 m", 7.0, 7.2, 1.5, false}}},
    {"EqualMinimaTakeTheLowerFrequency",
     {{3.6, 1.3}, {3.7, 2.5}, {3.8, 1.3}, {3.9, 2.4}},
     VswrPoint{3.6, 1.3},
     Window2{3.6, 3.6 + 0.1 * 0.7 / 1.2, true, false},
     {{"80 m", 3.5, 3.9, 1.3, false}}},
    {"UnorderedFile",
     {{14.1, 1.6}, {13.0, 3.0}, {14.2, 1.7}},
     VswrPoint{14.1, 1.6},
     Window2{14.1 - 1.1 * 0.4 / 1.4, 14.2, false, true},
     {{"20 m", 14.0, 14.35, 1.6, false}}},
    {"NoPointInABandItsEdgesInterpolated",
     {{10.0, 1.8}, {10.2, 1.6}},
     VswrPoint{10.2, 1.6},
     Window2{10.0, 10.2, true, true},
     {{"30 m", 10.1, 10.15, std::nullopt, true}}},
    {"PointsAtExactly2BelongToTheWindow",
     {{4.9, 3.0}, {5.0, 2.0}, {5.3, 1.5}, {5.5, 2.0}, {5.6, 4.0}},
     VswrPoint{5.3, 1.5},
     Window2{5.0, 5.5, false, false},
     {{"60 m", 5.25, 5.41, 1.5, true}}},
    {"EdgeOver2ThoughEveryPointInsideIsUnder",
     {{20.9, 3.0}, {21.1, 1.4}, {21.4, 1.5}, {21.5, 1.9}},
     VswrPoint{21.1, 1.4},
     Window2{21.1 - 0.2 * 0.6 / 1.6, 21.5, false, true},
     {{"15 m", 21.0, 21.45, 1.4, false}}},
    {"NothingUnder2",
     {{14.0, 2.5}, {14.1, 3.0}},
     VswrPoint{14.0, 2.5},
     std::nullopt,
     {{"20 m", 14.0, 14.35, 2.5, false}}},
    {"BandsInTableOrderIncludingOneTouchedAtItsEdge",
     {{6.0, 3.0}, {10.12, 2.5}, {14.0, 3.0}},
     VswrPoint{10.12, 2.5},
     std::nullopt,
     {{"40 m", 7.0, 7.2, std::nullopt, false},
      {"30 m", 10.1, 10.15, 2.5, false},
      {"20 m", 14.0, 14.35, 3.0, false}}},
    {"OutsideEveryBand",
     {{144.0, 1.2}, {146.0, 2.2}},
     VswrPoint{144.0, 1.2},
     Window2{144.0, 144.0 + 2.0 * 0.8 / 1.0, true, false},
     {}},
    {"NoPoint", {}, std::nullopt, std::nullopt, {}},
    // A frequency that is not a number has no place in the sweep's order.
    {"NotANumberFrequencyLeftOut",
     {{14.0, 3.0}, {std::nan(""), 1.1}, {14.1, 1.5}, {14.2, 3.0}},
     VswrPoint{14.1, 1.5},
     Window2{14.1 - 0.1 * 0.5 / 1.5, 14.1 + 0.1 * 0.5 / 1.5, false, false},
     {{"20 m", 14.0, 14.35, 1.5, false}}},
    {"OnlyNotANumberFrequencies", {{std::nan(""), 1.5}, {std::nan(""), 1.2}}, std::nullopt, std::nullopt, {}},
};

// Names must be unique and made of letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Curves, KeyFiguresTable, testing::ValuesIn(figuresCases),
                         [](const testing::TestParamInfo<FiguresCase>& info) { return info.param.name; });

struct PlanCase {
    std::string name;
    rf::BandPlan plan;
    std::vector<VswrPoint> points;
    std::vector<std::string> bands; // expected, in order
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyFiguresOfAPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(KeyFiguresOfAPlan, GivesThePlansBandsTheSweepReachesInThePlansOrder)
{
    const PlanCase& c = GetParam();
    const KeyFigures figures = rf::keyFigures(c.points, c.plan);
    std::vector<std::string> names;
    for (const BandFigures& band : figures.bands) {
        names.push_back(band.name);
        // Looks the band up by name to compare its edges, so the names within one case's plan must
        // differ.
        const auto planned = std::find_if(c.plan.begin(), c.plan.end(),
                                          [&](const rf::Band& b) { return b.name == band.name; });
        ASSERT_NE(planned, c.plan.end()) << band.name;
        EXPECT_EQ(band.lower, planned->lower) << band.name;
        EXPECT_EQ(band.upper, planned->upper) << band.name;
    }
    // The loop covers only bands that came back; this also catches a missing one or a wrong order.
    EXPECT_EQ(names, c.bands);
}

const std::vector<VswrPoint> vhfSweep = {{140.0, 3.0}, {145.0, 1.2}, {230.0, 3.0}};
const std::vector<VswrPoint> hfSweep = {{6.0, 3.0}, {10.0, 1.5}, {15.0, 3.0}};

// In OwnPlanKeepsItsOrder the sweep ends at 15 MHz, so "beyond", from 16 MHz, is left out, and
// "twenty" stays ahead of "forty" although it lies higher in frequency.
const std::vector<PlanCase> planCases = {
    {"BuiltInStopsAt10m", rf::builtInBands(), vhfSweep, {}},
    {"Region1Has2mOnly", rf::presetBands(rf::PresetPlan::IaruRegion1), vhfSweep, {"2 m"}},
    {"Region2Has1m25Too", rf::presetBands(rf::PresetPlan::IaruRegion2), vhfSweep, {"2 m", "1.25 m"}},
    {"Region3LacksThe1m25Band", rf::presetBands(rf::PresetPlan::IaruRegion3), vhfSweep, {"2 m"}},
    {"OwnPlanKeepsItsOrder",
     {{"twenty", 14.0, 14.35}, {"forty", 7.0, 7.2}, {"beyond", 16.0, 17.0}},
     hfSweep,
     {"twenty", "forty"}},
    {"EmptyPlan", {}, hfSweep, {}},
};

INSTANTIATE_TEST_SUITE_P(Plans, KeyFiguresOfAPlan, testing::ValuesIn(planCases),
                         [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

} // namespace
