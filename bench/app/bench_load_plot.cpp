// What the user waits for after picking a 1,000,000-point file: reading it
// into the line buffer, plotting it as a new curve and the first repaint.

#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "bench/sample_sweep.h"
#include "chart/chart.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr long long sweepPoints = 1000000;

void loadAndPlotOneFile(benchmark::State& state)
{
    // In a folder of this run's own: a name in the shared temporary folder
    // is every run's, and one run's clean-up took the file another loaded.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("antenna.s1p"));
    bench::writeSampleSweep(QFile::encodeName(path).toStdString(), sweepPoints);

    for (auto _ : state) {
        state.PauseTiming();
        TfrmMain window(96.0);
        bench::showExposed(window);
        window.Chart1->repaint();
        state.ResumeTiming();

        window.loadS1PFile(path);
        window.Chart1->repaint();
    }
    state.SetItemsProcessed(state.iterations() * sweepPoints);
}
BENCHMARK(loadAndPlotOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
