// A report as the user saves it: 20 curves of 10,001 points each and eight
// markers, from the window's state to a whole PDF file (aim: under 1 s).

#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/report/report.h"
#include "app/report/report_file.h"
#include "app/window/ufrmMain.h"
#include "bench/app/antenna_window.h"
#include "chart/chart.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int curves = 20;
constexpr int points = 10001;

std::unique_ptr<TfrmMain> windowWithCurves()
{
    std::unique_ptr<TfrmMain> window = bench::windowWithAntennas(curves, points, 5);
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
