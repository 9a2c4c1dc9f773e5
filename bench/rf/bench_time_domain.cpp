// The time-domain view's work: every curve transformed (impulse, step and
// impedance) and its faults found, the curves side by side on a number of
// threads as the window runs them. The aim: 20 curves of 10,001 points under
// 200 ms on 2 cores (taskset -c 0,1).

#include "rf/time_domain.h"
#include "rf/time_domain_peaks.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <thread>
#include <vector>

namespace {

constexpr int curves = 20;
constexpr int points = 10001;

// A small analyser's sweep of a cable with a fault: from 50 kHz in equal
// steps to 900 MHz, which the transform reads onto its harmonic grid first,
// the most work a sweep can give it. Each curve's cable is a little longer.
touchstone::SweepPoints cableSweep(int curve)
{
    const double step = (900.0 - 0.05) / double(points - 1);
    const double metres = 10.0 + curve;
    const double fault = 0.4 * metres;
    const double secondsPerMetre = 2.0 / (0.66 * 299792458.0);
    touchstone::SweepPoints sweep(points);
    for (int i = 0; i < points; ++i) {
        const double hertz = (0.05 + step * i) * 1e6;
        const auto turn = [&](double at) { return std::polar(1.0, -2.0 * 3.14159265358979 * hertz * at * secondsPerMetre); };
        sweep[i] = {hertz / 1e6, 0.15 * turn(fault) + 0.8 * turn(metres)};
    }
    return sweep;
}

void viewOfTwentyCurves(benchmark::State& state)
{
    const unsigned threads = unsigned(state.range(0));
    std::vector<touchstone::SweepPoints> sweeps;
    for (int curve = 0; curve < curves; ++curve)
        sweeps.push_back(cableSweep(curve));
    std::vector<rf::TimeDomain> results(curves);
    std::vector<std::vector<rf::TimeDomainPeak>> faults(curves);
    for (auto _ : state) {
        std::atomic<int> next{0};
        const auto work = [&] {
            for (int curve = next++; curve < curves; curve = next++) {
                results[std::size_t(curve)] = rf::timeDomain(sweeps[std::size_t(curve)], 50.0);
                faults[std::size_t(curve)] = rf::timeDomainPeaks(results[std::size_t(curve)]);
            }
        };
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
        for (std::thread& helper : helpers)
            helper.join();
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.counters["samples_per_curve"] = double(results.front().size());
    state.counters["faults_per_curve"] = double(faults.front().size());
}

// One curve alone: the share of a view each curve costs.
void oneCurve(benchmark::State& state)
{
    const touchstone::SweepPoints sweep = cableSweep(0);
    for (auto _ : state) {
        rf::TimeDomain result = rf::timeDomain(sweep, 50.0);
        benchmark::DoNotOptimize(rf::timeDomainPeaks(result));
    }
}

} // namespace

BENCHMARK(viewOfTwentyCurves)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(oneCurve)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
