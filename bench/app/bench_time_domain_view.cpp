// The time-domain view of 20 curves of 10,001 points as the user meets it:
// switched to from the VSWR view until every curve's line is on the chart
// and painted, and what the window's thread spends of that before it answers
// again; and another quantity chosen in the view. The aim: the whole switch
// under 200 ms on 2 cores (taskset -c 0,1).

#include "app/curves/curve.h"
#include "app/timedomain/time_domain_view.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/sweep.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <memory>

namespace {

constexpr int curves = 20;
constexpr int points = 10001;

// A small analyser's sweep of a cable with a fault, from 50 kHz to 900 MHz
// in equal steps, which the transform reads onto its harmonic grid first:
// the most work a sweep gives it. Each curve's cable is a little longer.
touchstone::Sweep cableSweep(int curve)
{
    const double step = (900.0 - 0.05) / double(points - 1);
    const double metres = 10.0 + curve;
    const double fault = 0.4 * metres;
    const double secondsPerMetre = 2.0 / (0.66 * 299792458.0);
    touchstone::Sweep sweep;
    sweep.points.resize(points);
    for (int i = 0; i < points; ++i) {
        const double hertz = (0.05 + step * i) * 1e6;
        const auto turn = [&](double at) {
            return std::polar(1.0, -2.0 * 3.14159265358979 * hertz * at * secondsPerMetre);
        };
        sweep.points[std::size_t(i)] = {hertz / 1e6, 0.15 * turn(fault) + 0.8 * turn(metres)};
    }
    return sweep;
}

std::unique_ptr<TfrmMain> windowWithCables()
{
    // In a folder of this run's own: a name in the shared temporary folder
    // is every run's, and one run's clean-up took the file another loaded.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("antenna.s1p"));
    std::ofstream(QFile::encodeName(path).toStdString()) << "# MHz S RI R 50\n1 0.5 0\n900 0.5 0\n";
    auto window = std::make_unique<TfrmMain>(96.0);
    bench::showExposed(*window);
    for (int c = 0; c < curves; ++c) {
        window->loadS1PFile(path);
        app::Curve::of(*window->Chart1->Series(c))->replaceSweep(cableSweep(c));
    }
    window->Chart1->repaint();
    return window;
}

// From the key to the picture with every curve's line.
void switchToTimeDomain(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCables();
    for (auto _ : state) {
        state.PauseTiming();
        window->views()->setView(app::View::Vswr);
        window->Chart1->repaint();
        state.ResumeTiming();

        window->views()->setView(app::View::TimeDomain);
        window->timeDomain()->settle();
        window->Chart1->repaint();
    }
    state.counters["samples_per_curve"] = double(window->Chart1->Series(0)->Count());
}
BENCHMARK(switchToTimeDomain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's own share of the switch: it answers again once this is done,
// while the lines are worked out on other threads.
void windowThreadOfTheSwitch(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCables();
    for (auto _ : state) {
        window->views()->setView(app::View::TimeDomain);
        window->Chart1->repaint();

        state.PauseTiming();
        window->timeDomain()->settle();
        window->views()->setView(app::View::Vswr);
        window->Chart1->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(windowThreadOfTheSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

// Impulse to step and back within the view.
void chooseAnotherQuantity(benchmark::State& state)
{
    const std::unique_ptr<TfrmMain> window = windowWithCables();
    window->views()->setView(app::View::TimeDomain);
    window->timeDomain()->settle();
    app::TimeDomainChoice choice = window->timeDomain()->choice();
    for (auto _ : state) {
        choice.axes.quantity = choice.axes.quantity == app::TimeDomainQuantity::Impulse ? app::TimeDomainQuantity::Step
                                                                                          : app::TimeDomainQuantity::Impulse;
        window->timeDomain()->setChoice(choice);
        window->timeDomain()->settle();
        window->Chart1->repaint();
    }
}
BENCHMARK(chooseAnotherQuantity)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
