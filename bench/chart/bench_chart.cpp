#include "bench/shifted_repaint.h"
#include "chart/chart.h"
#include "chart/curve_reduction.h"
#include "chart/line_series.h"
#include "chart/plane_reduction.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kCurves = 20;
constexpr int kPoints = 100000;

// Curves like real sweeps: 1.8 ... 30 MHz, VSWR between 1 and 20 with dips
// and measurement noise, so that every pixel column holds a spread of values.
void fillCurves(chart::TChart& chart, int curves, int points)
{
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int c = 0; c < curves; ++c) {
        auto* series = new chart::TLineSeries(&chart);
        series->LinePen.setColor(QColor::fromHsv(c * 18, 200, 200));
        series->LinePen.setWidth(2);
        chart.AddSeries(series);
        for (int i = 0; i < points; ++i) {
            const double f = 1.8 + 28.2 * i / (points - 1);
            const double dip = std::abs(std::sin(f * (0.3 + 0.05 * c)));
            series->AddXY(f, std::clamp(1.0 + 19.0 * dip + noise(random), 1.0, 20.0));
        }
    }
    chart.setLeftRange({1.0, 20.0, true, true});
    chart.setBottomRange({1.8, 30.0, true, true});
}

// Sweeps of a reflection coefficient like antennas measured over 1.8 ... 30
// MHz: a resonance per curve, a resistance that climbs with frequency, and
// measurement noise. The same sweeps are shown as VSWR over frequency and on
// the Smith chart, so that the two repaints compare like for like.
struct Sweep {
    std::vector<double> megahertz;
    std::vector<std::complex<double>> reflection;
};

std::vector<Sweep> makeSweeps(int curves, int points)
{
    std::mt19937 random(2);
    std::normal_distribution<double> noise(0.0, 0.003);
    std::vector<Sweep> sweeps(static_cast<std::size_t>(curves));
    for (int c = 0; c < curves; ++c) {
        Sweep& sweep = sweeps[static_cast<std::size_t>(c)];
        const double resonance = 3.5 + 1.3 * c;
        for (int i = 0; i < points; ++i) {
            const double f = 1.8 + 28.2 * i / (points - 1);
            const std::complex<double> z(20.0 + 40.0 * f / resonance, 300.0 * (f / resonance - resonance / f));
            sweep.megahertz.push_back(f);
            sweep.reflection.push_back((z - 50.0) / (z + 50.0) + std::complex<double>(noise(random), noise(random)));
        }
    }
    return sweeps;
}

void showSweeps(chart::TChart& chart, const std::vector<Sweep>& sweeps, chart::ChartKind kind)
{
    chart.setKind(kind);
    for (std::size_t c = 0; c < sweeps.size(); ++c) {
        auto* series = new chart::TLineSeries(&chart);
        series->LinePen.setColor(QColor::fromHsv(static_cast<int>(c) * 18, 200, 200));
        series->LinePen.setWidth(2);
        chart.AddSeries(series);
        const Sweep& sweep = sweeps[c];
        series->reserve(sweep.megahertz.size());
        for (std::size_t i = 0; i < sweep.megahertz.size(); ++i) {
            const std::complex<double> g = sweep.reflection[i];
            if (kind == chart::ChartKind::Smith) {
                series->AddXY(g.real(), g.imag());
            } else {
                const double magnitude = std::abs(g);
                series->AddXY(sweep.megahertz[i], (1.0 + magnitude) / (1.0 - magnitude));
            }
        }
    }
    if (kind == chart::ChartKind::Cartesian) {
        chart.setLeftRange({1.0, 20.0, true, true});
        chart.setBottomRange({1.8, 30.0, true, true});
    }
}

// A chart of the window's size showing the sweeps as one kind does, painted
// once so that its mappings are set.
struct SweepChart {
    explicit SweepChart(chart::ChartKind kind)
    {
        static const std::vector<Sweep> sweeps = makeSweeps(kCurves, kPoints);
        chart.resize(966, 533);
        showSweeps(chart, sweeps, kind);
        image = QImage(chart.size(), QImage::Format_ARGB32_Premultiplied);
        chart.render(&image);
    }

    chart::TChart chart;
    QImage image;
};

// A full repaint of the sweeps.
void repaintSweeps(benchmark::State& state, chart::ChartKind kind)
{
    SweepChart shown(kind);
    bench::repaintShiftedEachTime(state, shown.chart, shown.image);
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

void BM_RepaintSweepsAsVswr(benchmark::State& state)
{
    repaintSweeps(state, chart::ChartKind::Cartesian);
}

void BM_RepaintSweepsOnSmithChart(benchmark::State& state)
{
    repaintSweeps(state, chart::ChartKind::Smith);
}

// The reduction alone, of the sweeps as the two kinds map them: ascending
// frequencies, and points in no x order on the Smith chart.
void reduceSweeps(benchmark::State& state, chart::ChartKind kind)
{
    SweepChart shown(kind);
    const chart::TChart& chart = shown.chart;
    // The chart's own mappings, read back through its conversions.
    const auto x = chart::AxisMapping::fromPoints(chart.XImageToGraph(0), 0, chart.XImageToGraph(100), 100);
    const auto y = chart::AxisMapping::fromPoints(chart.YImageToGraph(0), 0, chart.YImageToGraph(100), 100);
    const QRectF clip = QRectF(chart.plotArea()).adjusted(-2, -2, 2, 2);
    chart::Polylines out;
    chart::CoveredPixels covered;
    std::size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (int c = 0; c < chart.SeriesCount(); ++c) {
            out.clear();
            const chart::TLineSeries* series = chart.Series(c);
            if (kind == chart::ChartKind::Smith)
                chart::reduceToCoveredPixels(series->xs().values(), series->ys().values(), series->Count(), x, y, clip,
                                             covered, out);
            else
                chart::reduceToPixelColumns(series->xs().values(), series->ys().values(), series->Count(), x, y,
                                            clip.left(), clip.right(), series->isAscendingAndFinite(), out);
            kept += out.pointCount();
        }
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

void BM_ReduceSweepsAsVswr(benchmark::State& state)
{
    reduceSweeps(state, chart::ChartKind::Cartesian);
}

void BM_ReduceSweepsOnSmithChart(benchmark::State& state)
{
    reduceSweeps(state, chart::ChartKind::Smith);
}

// The nearest point of 20 sweeps to the pointer, asked at every mouse move
// over the Smith chart.
void BM_NearestPointOnSmithChart(benchmark::State& state)
{
    SweepChart shown(chart::ChartKind::Smith);
    const chart::TChart& chart = shown.chart;
    const QPointF pointer = chart.plotArea().center() + QPoint(40, -25);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.nearestPoint(pointer).index);
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

enum class View { Full, FullMovedEachTime, ZoomedTo20m };

void repaint(benchmark::State& state, View view)
{
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    chart::TChart chart;
    chart.resize(size);
    fillCurves(chart, kCurves, kPoints);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    bool moved = false;
    for (auto _ : state) {
        // A view moved by a hair, like a pan step, leaves nothing to reuse.
        moved = !moved;
        const double shift = moved ? 0.001 : 0.0;
        if (view == View::FullMovedEachTime)
            chart.zoomTo({1.8 + shift, 30.0 + shift}, {1.0, 20.0});
        else if (view == View::ZoomedTo20m)
            chart.zoomTo({14.0 + shift, 14.35 + shift}, {1.0, 3.0});
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

// A repaint of an unchanged view (an expose, the zoom rectangle following
// the mouse): the curve layer of the previous picture is shown again.
void BM_Repaint20x100kUnchanged(benchmark::State& state)
{
    repaint(state, View::Full);
}

void BM_Repaint20x100k(benchmark::State& state)
{
    repaint(state, View::FullMovedEachTime);
}

void BM_Repaint20x100kZoomedTo20m(benchmark::State& state)
{
    repaint(state, View::ZoomedTo20m);
}

// The share of a repaint spent before any pixel is drawn.
void BM_ReduceToPixelColumns20x100k(benchmark::State& state)
{
    chart::TChart chart;
    chart.resize(966, 533);
    fillCurves(chart, kCurves, kPoints);
    const auto x = chart::AxisMapping::fromPoints(1.8, 40.0, 30.0, 950.0);
    const auto y = chart::AxisMapping::fromPoints(1.0, 500.0, 20.0, 10.0);
    chart::Polylines out;
    for (auto _ : state) {
        for (int c = 0; c < chart.SeriesCount(); ++c) {
            out.clear();
            const chart::TLineSeries* series = chart.Series(c);
            chart::reduceToPixelColumns(series->xs().values(), series->ys().values(), series->Count(), x, y,
                                        36.0, 954.0, series->isAscendingAndFinite(), out);
            benchmark::DoNotOptimize(out.pointCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCurves * kPoints);
}

void BM_AddXY1M(benchmark::State& state)
{
    for (auto _ : state) {
        chart::TChart chart;
        auto* series = new chart::TLineSeries(&chart);
        chart.AddSeries(series);
        for (int i = 0; i < 1000000; ++i)
            series->AddXY(1.8 + i * 2.82e-5, 1.5);
        benchmark::DoNotOptimize(series->Count());
    }
}

} // namespace

BENCHMARK(BM_Repaint20x100k)->Args({966, 533})->Args({1208, 666})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint20x100kUnchanged)->Args({966, 533})->Args({1208, 666})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint20x100kZoomedTo20m)->Args({966, 533})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceToPixelColumns20x100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddXY1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintSweepsAsVswr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintSweepsOnSmithChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceSweepsAsVswr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReduceSweepsOnSmithChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestPointOnSmithChart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
