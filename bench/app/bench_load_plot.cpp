// What the user waits for after picking a 1,000,000-point file: reading it
// into the line buffer, plotting it as a new curve and the first repaint.

#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "bench/sample_sweep.h"
#include "chart/chart.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr long long sweepPoints = 1000000;

void loadAndPlotOneFile(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_load_plot.s1p";
    bench::writeSampleSweep(path, sweepPoints);

    for (auto _ : state) {
        state.PauseTiming();
        TfrmMain window(96.0);
        bench::showExposed(window);
        window.Chart1->repaint();
        state.ResumeTiming();

        window.loadS1PFile(QString::fromStdString(path.string()));
        window.Chart1->repaint();
    }
    state.SetItemsProcessed(state.iterations() * sweepPoints);
    std::filesystem::remove(path);
}
BENCHMARK(loadAndPlotOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
