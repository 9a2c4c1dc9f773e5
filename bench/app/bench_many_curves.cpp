// Loading, reloading (F5) and recolouring many small curves in the window,
// at 2,000 and at 16,000 curves, and removing 200 of them one by one. Each
// step must cost at most in proportion to the curves present, so the larger
// set should take about 8 times as long, not 64: compare the two lines of
// each benchmark.

#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/plot/series_colors.h"
#include "app/settings/user_settings.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// The files of one count, written once and kept for every benchmark.
const QStringList& smallFiles(int count)
{
    static QTemporaryDir folder;
    static std::map<int, QStringList> written;
    QStringList& files = written[count];
    if (files.isEmpty()) {
        QDir(folder.path()).mkpath(QString::number(count));
        for (int i = 0; i < count; ++i) {
            const QString name = folder.filePath(QStringLiteral("%1/antenna-%2.s1p").arg(count).arg(i));
            QFile file(name);
            if (file.open(QIODevice::WriteOnly))
                file.write("# MHz S RI R 50\n7.0 0.2 0.1\n7.1 0.1 0.05\n7.2 0.3 0.1\n");
            files << name;
        }
    }
    return files;
}

void waitForLoads(TfrmMain& window)
{
    while (window.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// A window of its own settings with `count` curves loaded.
std::unique_ptr<TfrmMain> windowWith(int count)
{
    static QTemporaryDir settings;
    app::useSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    auto window = std::make_unique<TfrmMain>(96.0);
    bench::showExposed(*window);
    window->loadFiles(smallFiles(count));
    waitForLoads(*window);
    return window;
}

void loadCurves(benchmark::State& state)
{
    const int count = int(state.range(0));
    smallFiles(count);
    for (auto _ : state) {
        const std::unique_ptr<TfrmMain> window = windowWith(count);
        if (window->legend()->count() != count)
            state.SkipWithError("not every curve loaded");
        state.PauseTiming();
        window->close();
        state.ResumeTiming();
    }
}
BENCHMARK(loadCurves)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void reloadCurves(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWith(int(state.range(0)));
    for (auto _ : state) {
        window->reloadFiles();
        waitForLoads(*window);
    }
}
BENCHMARK(reloadCurves)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void recolourCurves(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWith(int(state.range(0)));
    app::LegendPanel& legend = *window->legend();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < legend.count(); ++i)
            legend.setColor(legend.entry(i), app::seriesColor(i + round));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(recolourCurves)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A user removes one curve at a time, the window settling in between: 200
// of them, the last first, each at most in proportion to the curves left.
void removeCurves(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<TfrmMain> window = windowWith(int(state.range(0)));
        app::LegendPanel& legend = *window->legend();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < 200; ++i) {
            legend.remove(legend.entry(legend.count() - 1));
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(removeCurves)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
