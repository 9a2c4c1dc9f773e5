// A reference against 20 curves of 100,000 points, as the difference view
// works it out: switching the view on (the reference's order, each curve's
// walk and its differences), a switch of quantity while it is on, and the
// average of the curves. The plain VSWR of the same points is beside them
// for the ratio. The curves' frequencies are not the reference's.

#include "rf/reference_sweep.h"
#include "rf/reflection_difference.h"
#include "rf/reflection_quantities.h"
#include "rf/sweep_average.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t curveCount = 20;
constexpr std::size_t pointCount = 100000;
constexpr double firstMegahertz = 1.8;
constexpr double lastMegahertz = 30.0;

// A sweep from 1.8 to 30 MHz with dips; `offset` shifts its frequencies off
// the reference's grid by that share of a step.
touchstone::Sweep sweep(std::size_t count, double offset, double phase, bool shuffled)
{
    touchstone::Sweep sweep;
    sweep.points.resize(count);
    const double step = (lastMegahertz - firstMegahertz) / double(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double f = firstMegahertz + step * (double(i) + offset);
        sweep.points[i] = {f, std::polar(0.9 * std::abs(std::sin(f * 0.3 + phase)), f + phase)};
    }
    if (shuffled)
        std::shuffle(sweep.points.begin(), sweep.points.end(), std::mt19937(1));
    return sweep;
}

struct Curves {
    touchstone::Sweep reference;
    std::vector<touchstone::Sweep> curves;
    std::vector<std::vector<double>> shown; // one value a point, as a chart series' storage
};

const Curves& curves(bool shuffled)
{
    static std::unique_ptr<Curves> made[2];
    std::unique_ptr<Curves>& kept = made[shuffled ? 1 : 0];
    if (!kept) {
        kept = std::make_unique<Curves>();
        kept->reference = sweep(pointCount, 0.0, 0.0, false);
        for (std::size_t k = 0; k < curveCount; ++k) {
            kept->curves.push_back(sweep(pointCount, 0.37 + 0.01 * double(k), 0.05 * double(k), shuffled));
            kept->shown.emplace_back(pointCount);
        }
    }
    return *kept;
}

// Curve k is done by thread k % threads, as the window's helpers would.
template <typename Work>
void onThreads(unsigned threads, Work work)
{
    if (threads <= 1) {
        for (std::size_t k = 0; k < curveCount; ++k)
            work(k);
        return;
    }
    std::vector<std::thread> helpers;
    for (unsigned t = 0; t < threads; ++t) {
        helpers.emplace_back([t, threads, &work] {
            for (std::size_t k = t; k < curveCount; k += threads)
                work(k);
        });
    }
    for (std::thread& helper : helpers)
        helper.join();
}

// The plain view's points: VSWR of every point.
void plainVswr(benchmark::State& state)
{
    Curves& all = const_cast<Curves&>(curves(false));
    const auto threads = unsigned(state.range(0));
    for (auto _ : state) {
        onThreads(threads, [&all](std::size_t k) {
            const auto& points = all.curves[k].points;
            double* out = all.shown[k].data();
            for (std::size_t i = 0; i < points.size(); ++i)
                out[i] = rf::vswr(points[i].gamma).value_or(std::numeric_limits<double>::quiet_NaN());
        });
        benchmark::DoNotOptimize(all.shown[0].data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * curveCount * pointCount));
}

// Switching the difference view on: everything from the sweeps to the
// values a chart series takes.
void switchOn(benchmark::State& state, bool shuffled)
{
    Curves& all = const_cast<Curves&>(curves(shuffled));
    const auto threads = unsigned(state.range(0));
    for (auto _ : state) {
        const rf::ReferenceSweep reference(all.reference);
        onThreads(threads, [&](std::size_t k) {
            const rf::CurveDifference compared(all.curves[k], reference);
            compared.differences(rf::Difference::Vswr, 0, compared.size(), all.shown[k].data());
        });
        benchmark::DoNotOptimize(all.shown[0].data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * curveCount * pointCount));
}

// Another quantity while the view is on: the walks are kept.
void switchQuantity(benchmark::State& state, rf::Difference which)
{
    Curves& all = const_cast<Curves&>(curves(false));
    const rf::ReferenceSweep reference(all.reference);
    std::vector<rf::CurveDifference> compared;
    for (const touchstone::Sweep& curve : all.curves)
        compared.emplace_back(curve, reference);
    const auto threads = unsigned(state.range(0));
    for (auto _ : state) {
        onThreads(threads, [&](std::size_t k) {
            compared[k].differences(which, 0, compared[k].size(), all.shown[k].data());
        });
        benchmark::DoNotOptimize(all.shown[0].data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * curveCount * pointCount));
}

void average(benchmark::State& state)
{
    const Curves& all = curves(false);
    std::vector<const touchstone::Sweep*> sweeps;
    for (const touchstone::Sweep& curve : all.curves)
        sweeps.push_back(&curve);
    for (auto _ : state)
        benchmark::DoNotOptimize(rf::averageOfSweeps(sweeps));
    state.SetItemsProcessed(std::int64_t(state.iterations() * curveCount * pointCount));
}

const unsigned helpers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));

BENCHMARK(plainVswr)->Arg(1)->Arg(helpers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(switchOn, ascending, false)->Arg(1)->Arg(helpers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(switchOn, shuffled, true)->Arg(1)->Arg(helpers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(switchQuantity, vswr, rf::Difference::Vswr)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(switchQuantity, phase, rf::Difference::Phase)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(switchQuantity, reactance, rf::Difference::Reactance)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(switchQuantity, reflection, rf::Difference::Reflection)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(average)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
