// A view switch as the user sees it, 20 curves of 100,000 points each: every
// curve's points worked out again for the new view and the chart repainted;
// and a full repaint of each view, the Smith chart with its band emphasis.

#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "bench/app/antenna_window.h"
#include "bench/shifted_repaint.h"
#include "chart/chart.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int curves = 20;
constexpr int points = 100000;

// The window at its designed size with the 20 curves loaded.
std::unique_ptr<TfrmMain> windowWithCurves()
{
    std::unique_ptr<TfrmMain> window = bench::windowWithAntennas(curves, points, 3);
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
