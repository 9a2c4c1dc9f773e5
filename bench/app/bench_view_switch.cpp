// A view switch as the user sees it, 20 curves of 100,000 points each: every
// curve's points worked out again for the new view and the chart repainted;
// and a full repaint of each view, the Smith chart with its band emphasis.

#include "app/curves/curve.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "bench/shifted_repaint.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/sweep.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <memory>
#include <random>

namespace {

constexpr int curves = 20;
constexpr int points = 100000;

// Antennas measured over 1.8 ... 30 MHz: a resonance per curve, a
// resistance that climbs with frequency, and measurement noise.
touchstone::Sweep antennaSweep(int curve)
{
    static std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 0.003);
    touchstone::Sweep sweep;
    sweep.points.reserve(points);
    const double resonance = 3.5 + 1.3 * curve;
    for (int i = 0; i < points; ++i) {
        const double f = 1.8 + 28.2 * i / (points - 1);
        const std::complex<double> z(20.0 + 40.0 * f / resonance, 300.0 * (f / resonance - resonance / f));
        sweep.points.push_back({f, (z - 50.0) / (z + 50.0) + std::complex<double>(noise(random), noise(random))});
    }
    return sweep;
}

// The window at its designed size with the 20 curves loaded.
std::unique_ptr<TfrmMain> windowWithCurves()
{
    // In a folder of this run's own: a name in the shared temporary folder
    // is every run's, and one run's clean-up took the file another loaded.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("antenna.s1p"));
    std::ofstream(QFile::encodeName(path).toStdString()) << "# MHz S RI R 50\n1.8 0.5 0\n30 0.5 0\n";
    auto window = std::make_unique<TfrmMain>(96.0);
    bench::showExposed(*window);
    for (int c = 0; c < curves; ++c) {
        window->loadS1PFile(path);
        app::Curve::of(*window->Chart1->Series(c))->replaceSweep(antennaSweep(c));
    }
    window->Chart1->repaint();
    return window;
}

app::View viewOf(const benchmark::State& state)
{
    return app::allViews[static_cast<std::size_t>(state.range(0))];
}

void switchView(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCurves();
    const app::View target = viewOf(state);
    const app::View from = target == app::View::Vswr ? app::View::ReturnLoss : app::View::Vswr;
    for (auto _ : state) {
        state.PauseTiming();
        window->views()->setView(from);
        window->Chart1->repaint();
        state.ResumeTiming();

        window->views()->setView(target);
        window->Chart1->repaint();
    }
    state.SetLabel(app::viewKey(target).toStdString());
}
// CPU time: of every thread the switch uses.
BENCHMARK(switchView)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void repaint(benchmark::State& state, TfrmMain& window)
{
    QImage image(window.Chart1->size(), QImage::Format_ARGB32_Premultiplied);
    window.Chart1->render(&image);
    bench::repaintShiftedEachTime(state, *window.Chart1, image);
    state.SetItemsProcessed(state.iterations() * curves * points);
}

void repaintView(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCurves();
    const app::View view = viewOf(state);
    window->views()->setView(view);
    repaint(state, *window);
    state.SetLabel(app::viewKey(view).toStdString());
}
BENCHMARK(repaintView)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the curves reduced on the painting thread alone, to show
// what the helper threads gain.
void repaintViewOnOneThread(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCurves();
    const app::View view = viewOf(state);
    window->views()->setView(view);
    window->Chart1->setCurveReductionHelpers(0);
    repaint(state, *window);
    state.SetLabel(app::viewKey(view).toStdString());
}
BENCHMARK(repaintViewOnOneThread)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Smith chart's share of the band emphasis: the same without bands.
void repaintSmithWithoutBands(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCurves();
    window->views()->setView(app::View::Smith);
    window->views()->setBands({});
    repaint(state, *window);
}
BENCHMARK(repaintSmithWithoutBands)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
