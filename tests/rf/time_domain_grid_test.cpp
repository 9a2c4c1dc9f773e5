#include "rf/time_domain_grid.h"

#include "line_sweeps.h"
#include "rf/reflection_interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rf {
namespace {

using testing::lineSweep;
using touchstone::ReflectionPoint;

const std::vector<testing::Section> cable = {{50.0, 0.66, 7.0, 10.0}};

TEST(TransformGrid, AHarmonicSweepIsTakenAsItIs)
{
    touchstone::SweepPoints sweep = lineSweep(cable, 75.0, 0.5, 0.5, 200);
    // In any order, and with a point at 0 Hz.
    std::reverse(sweep.begin(), sweep.end());
    sweep.push_back({0.0, {0.25, 0.125}});
    const TransformGrid grid = transformGrid(sweep, TimeDomainMode::Automatic);
    EXPECT_TRUE(grid.lowPass);
    EXPECT_FALSE(grid.resampled);
    EXPECT_DOUBLE_EQ(grid.step, 0.5);
    EXPECT_DOUBLE_EQ(grid.first, 0.5);
    ASSERT_EQ(grid.values.size(), 200u);
    EXPECT_EQ(grid.values.front(), sweep[199].gamma);
    EXPECT_EQ(grid.values.back(), sweep[0].gamma);
    ASSERT_TRUE(grid.dc);
    EXPECT_EQ(*grid.dc, 0.25);
}

TEST(TransformGrid, ANearlyUniformSweepIsReadOntoTheHarmonicGrid)
{
    // From 0.05 MHz in steps of 0.2995 MHz, and one step 0.5% short.
    touchstone::SweepPoints sweep = lineSweep(cable, 75.0, 0.05, 0.2995, 101);
    sweep[40].frequency -= 0.0015;
    const TransformGrid grid = transformGrid(sweep, TimeDomainMode::Automatic);
    EXPECT_TRUE(grid.lowPass);
    EXPECT_TRUE(grid.resampled);
    EXPECT_FALSE(grid.dc);
    // 30.0 MHz at the top, in 100 steps no finer than the sweep's.
    ASSERT_EQ(grid.values.size(), 100u);
    EXPECT_DOUBLE_EQ(grid.step, sweep.back().frequency / 100.0);
    EXPECT_EQ(grid.first, grid.step);
    const ReflectionInterpolation markers(sweep);
    for (std::size_t i = 0; i < grid.values.size(); i += 9)
        EXPECT_LT(std::abs(grid.values[i] - *markers.at(grid.step * double(i + 1))), 1e-12) << i;
    EXPECT_EQ(grid.values.back(), sweep.back().gamma);
}

TEST(TransformGrid, NoGridPointBelowTheFirstFrequency)
{
    // From 1.5 steps above 0 Hz: near enough for low-pass, on a grid of the
    // first frequency's step.
    const touchstone::SweepPoints sweep = lineSweep(cable, 75.0, 1.5, 1.0, 30);
    const TransformGrid grid = transformGrid(sweep, TimeDomainMode::LowPass);
    EXPECT_TRUE(grid.lowPass);
    EXPECT_TRUE(grid.resampled);
    ASSERT_EQ(grid.values.size(), 20u);
    // 1.5 ... 30.5 MHz: 20 steps of 1.525 MHz.
    EXPECT_DOUBLE_EQ(grid.step, 30.5 / 20.0);
    EXPECT_GE(grid.first, sweep.front().frequency);
}

TEST(TransformGrid, BandPassKeepsTheSweepsOwnSpan)
{
    const touchstone::SweepPoints sweep = lineSweep(cable, 75.0, 50.0, 0.25, 201);
    const TransformGrid automatic = transformGrid(sweep, TimeDomainMode::Automatic);
    EXPECT_FALSE(automatic.lowPass);
    EXPECT_FALSE(automatic.resampled);
    EXPECT_EQ(automatic.first, 50.0);
    EXPECT_DOUBLE_EQ(automatic.step, 0.25);
    EXPECT_EQ(automatic.values.size(), 201u);

    // Chosen for a sweep from near 0 Hz, whose point at 0 Hz it leaves out;
    // steps a little uneven are read onto even ones.
    touchstone::SweepPoints fromDc = lineSweep(cable, 75.0, 0.0, 1.0, 101);
    fromDc[50].frequency += 0.004;
    const TransformGrid chosen = transformGrid(fromDc, TimeDomainMode::BandPass);
    EXPECT_FALSE(chosen.lowPass);
    EXPECT_TRUE(chosen.resampled);
    EXPECT_FALSE(chosen.dc);
    EXPECT_EQ(chosen.first, 1.0);
    EXPECT_EQ(chosen.values.size(), 100u);
    EXPECT_LT(std::abs(chosen.values[49] - *ReflectionInterpolation(fromDc).at(50.0)), 1e-12);
}

TEST(TransformGrid, StepsJustOutsideOnePercentAreRefused)
{
    touchstone::SweepPoints sweep = lineSweep(cable, 75.0, 1.0, 1.0, 50);
    for (std::size_t i = 20; i < sweep.size(); ++i)
        sweep[i].frequency += 0.0105;
    EXPECT_THROW(transformGrid(sweep, TimeDomainMode::Automatic), TimeDomainError);
    for (std::size_t i = 20; i < sweep.size(); ++i)
        sweep[i].frequency -= 0.001;
    EXPECT_TRUE(transformGrid(sweep, TimeDomainMode::Automatic).resampled);
}

} // namespace
} // namespace rf
