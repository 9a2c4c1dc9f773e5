#include "rf/band_plan.h"
#include "rf/band_readings.h"
#include "rf/reflection_interpolation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double firstMegahertz = 1.8;
constexpr double lastMegahertz = 30.0;

// Spreads count points evenly with both ends included: index 0 gives 1.8 and index count - 1 gives
// 30.0. The count must be at least 2, because count - 1 is the divisor.
double frequencyOf(std::size_t i, std::size_t count)
{
    return firstMegahertz + (lastMegahertz - firstMegahertz) * double(i) / double(count - 1);
}

// A sweep from 1.8 to 30 MHz with dips, in the file's order: ascending as
// an analyser writes it, or shuffled (the index path).
touchstone::SweepPoints reflections(std::size_t count, bool shuffled)
{
    touchstone::SweepPoints points(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double f = frequencyOf(i, count);
        points[i] = {f, std::polar(0.9 * std::abs(std::sin(f * 0.3)), f)};
    }
    if (shuffled)
        std::shuffle(points.begin(), points.end(), std::mt19937(1));
    return points;
}

std::vector<touchstone::VswrPoint> vswrs(std::size_t count, bool shuffled)
{
    std::vector<touchstone::VswrPoint> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double f = frequencyOf(i, count);
        // Swings between 1 and 5, so the curve crosses the threshold of 2.0 used in bandTable
        // again and again, wherever the absolute sine passes 0.25.
        points[i] = {f, 1.0 + 4.0 * std::abs(std::sin(f * 0.3))};
    }
    if (shuffled)
        std::shuffle(points.begin(), points.end(), std::mt19937(1));
    return points;
}

// Once per curve and reload.
void buildInterpolation(benchmark::State& state, bool shuffled)
{
    const auto points = reflections(std::size_t(state.range(0)), shuffled);
    for (auto _ : state) {
        rf::ReflectionInterpolation interpolation(points);
        benchmark::DoNotOptimize(interpolation);
    }
}

// Per marker and curve on every move of a dragged marker.
void readAtFrequency(benchmark::State& state, bool shuffled)
{
    const auto points = reflections(std::size_t(state.range(0)), shuffled);
    const rf::ReflectionInterpolation interpolation(points);
    std::mt19937 random(2);
    std::uniform_real_distribution<double> frequency(firstMegahertz, lastMegahertz);
    // Drawing the random frequency is timed along with the lookup. The fixed seed gives the
    // ascending and the shuffled run the same sequence of frequencies.
    for (auto _ : state)
        benchmark::DoNotOptimize(interpolation.at(frequency(random)));
}

// One curve's row of the band table: every band at one threshold, the
// curve's order built first.
void bandTable(benchmark::State& state, bool shuffled)
{
    const auto points = vswrs(std::size_t(state.range(0)), shuffled);
    for (auto _ : state) {
        // Built anew in each iteration, so its cost is shared by all bands of the row.
        const rf::BandReadings readings(points);
        for (const rf::Band& band : rf::builtInBands())
            benchmark::DoNotOptimize(readings.inBand(band.lower, band.upper, 2.0));
    }
}

BENCHMARK_CAPTURE(buildInterpolation, ascending, false)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildInterpolation, shuffled, true)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAtFrequency, ascending, false)->Arg(1000000);
BENCHMARK_CAPTURE(readAtFrequency, shuffled, true)->Arg(1000000);
BENCHMARK_CAPTURE(bandTable, ascending, false)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bandTable, shuffled, true)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
