// The difference view as the user sees it: 20 curves of 100,000 points
// against a reference of 100,000 points at frequencies of its own, so that
// every point reads the reference between two of its points. Switching it
// on (every curve's difference worked out side by side, the chart
// repainted; aim: under 100 ms), and in each Cartesian view a full repaint
// of the difference measured beside one of the plain view of the same
// curves, with the ratio of the two (aim: within 2).

#include "app/curves/curve.h"
#include "app/reference/difference_view.h"
#include "app/reference/reference_choice.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/sweep.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <fstream>
#include <memory>
#include <random>

namespace {

constexpr int curves = 20;
constexpr int points = 100000;

// Trims of a 40 m dipole measured over 6.6 ... 7.6 MHz, as they are compared:
// a resonance of its own per curve, a resistance that climbs with
// frequency, and measurement noise; every point under 20:1, so that the
// plain VSWR view draws all of them too. `offset` moves the points by a
// share of their step.
touchstone::Sweep dipoleSweep(int curve, double offset = 0.0)
{
    static std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 0.003);
    touchstone::Sweep sweep;
    sweep.points.reserve(points);
    const double resonance = 6.9 + 0.015 * curve;
    for (int i = 0; i < points; ++i) {
        const double f = 6.6 + 1.0 * (i + offset) / (points - 1);
        const std::complex<double> z(62.0 * (f / resonance) * (f / resonance), 900.0 * (f / resonance - resonance / f));
        sweep.points.push_back({f, (z - 50.0) / (z + 50.0) + std::complex<double>(noise(random), noise(random))});
    }
    return sweep;
}

// The window at its designed size with the 20 curves and, last, the
// reference chosen, its points half a step from theirs.
std::unique_ptr<TfrmMain> windowWithReference()
{
    // In a folder of this run's own: a name in the shared temporary folder
    // is every run's, and one run's clean-up took the file another loaded.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("antenna.s1p"));
    std::ofstream(QFile::encodeName(path).toStdString()) << "# MHz S RI R 50\n6.6 0.5 0\n7.6 0.5 0\n";
    auto window = std::make_unique<TfrmMain>(96.0);
    bench::showExposed(*window);
    for (int c = 0; c <= curves; ++c) {
        window->loadS1PFile(path);
        app::Curve::of(*window->Chart1->Series(c))
            ->replaceSweep(c < curves ? dipoleSweep(c) : dipoleSweep(curves / 2, 0.5));
    }
    window->reference()->choose(*app::Curve::of(*window->Chart1->Series(curves)));
    window->Chart1->repaint();
    return window;
}

void switchDifferenceOn(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithReference();
    for (auto _ : state) {
        state.PauseTiming();
        window->difference()->show(app::Measure::Value);
        window->Chart1->repaint();
        state.ResumeTiming();

        window->difference()->show(app::Measure::Difference);
        window->Chart1->repaint();
    }
}
// CPU time: of every thread the switch uses.
BENCHMARK(switchDifferenceOn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A full repaint of `window`'s chart into `image`, the view moved by a hair
// each time so that nothing of the picture before is reused; seconds.
double timedRepaint(TfrmMain& window, QImage& image, bool moved)
{
    chart::TChart& chart = *window.Chart1;
    chart.restoreFullView();
    const chart::Interval x = chart.fullViewX();
    const chart::Interval y = chart.fullViewY();
    const double shift = moved ? (x.hi - x.lo) * 1e-4 : 0.0;
    const auto start = std::chrono::steady_clock::now();
    chart.zoomTo({x.lo + shift, x.hi + shift}, y);
    chart.render(&image);
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The difference and the plain view in turn, each iteration one repaint of
// each; the time is the difference's.
void repaintDifferenceBesidePlain(benchmark::State& state)
{
    const app::View view = app::allViews[static_cast<std::size_t>(state.range(0))];
    const std::unique_ptr<TfrmMain> plain = windowWithReference();
    const std::unique_ptr<TfrmMain> difference = windowWithReference();
    plain->views()->setView(view);
    difference->views()->setView(view);
    difference->difference()->show(app::Measure::Difference);
    QImage plainImage(plain->Chart1->size(), QImage::Format_ARGB32_Premultiplied);
    QImage differenceImage(difference->Chart1->size(), QImage::Format_ARGB32_Premultiplied);
    double plainSeconds = 0.0;
    double differenceSeconds = 0.0;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        plainSeconds += timedRepaint(*plain, plainImage, moved);
        const double seconds = timedRepaint(*difference, differenceImage, moved);
        differenceSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = 1e3 * plainSeconds / iterations;
    state.counters["difference_ms"] = 1e3 * differenceSeconds / iterations;
    state.counters["ratio"] = differenceSeconds / plainSeconds;
    state.SetLabel(app::viewKey(view).toStdString());
}
// The views over frequency: the Smith chart shows no difference, the time
// domain itself.
BENCHMARK(repaintDifferenceBesidePlain)
    ->DenseRange(0, 4)
    ->DenseRange(7, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
