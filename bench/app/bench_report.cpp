// A report as the user saves it: 20 curves of 10,001 points each and eight
// markers, from the window's state to a whole PDF file (aim: under 1 s).

#include "app/curves/curve.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/report/report.h"
#include "app/report/report_file.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "chart/chart.h"
#include "touchstone/sweep.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <complex>
#include <fstream>
#include <memory>
#include <random>

namespace {

constexpr int curves = 20;
constexpr int points = 10001;

// Antennas measured over 1.8 ... 30 MHz: a resonance per curve, a
// resistance that climbs with frequency, and measurement noise.
touchstone::Sweep antennaSweep(int curve)
{
    static std::mt19937 random(5);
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
    for (double megahertz : {1.9, 3.7, 7.1, 10.12, 14.2, 18.1, 21.2, 28.5})
        window->markers()->markers().add(megahertz);
    window->Chart1->repaint();
    return window;
}

void saveReportAsPdf(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCurves();
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        app::Report report = window->report();
        app::saveReport(report, file);
    }
    state.counters["bytes"] = double(QFile(file).size());
}
BENCHMARK(saveReportAsPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
