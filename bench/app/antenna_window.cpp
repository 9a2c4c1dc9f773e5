/*
 * Fills a shown main window with computed antenna curves: each enters through the ordinary file
 * load of a two-point placeholder, then has its sweep replaced by noisy reflection values.
 */
#include "bench/app/antenna_window.h"

#include "app/curves/curve.h"
#include "bench/app/exposed_window.h"
#include "chart/chart.h"
#include "touchstone/sweep.h"

#include <QFile>
#include <QTemporaryDir>

#include <complex>
#include <fstream>
#include <random>

namespace bench {

namespace {

touchstone::Sweep antennaSweep(int curve, int points, std::mt19937& random)
{
    std::normal_distribution<double> noise(0.0, 0.003);
    touchstone::Sweep sweep;
    sweep.points.reserve(points);
    const double resonance = 3.5 + 1.3 * curve;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 puts the last point at 30 MHz, so `points` must be at least 2.
        const double f = 1.8 + 28.2 * i / (points - 1);
        // At resonance the reactance cancels and 60 ohms remain: curve 0 reflects 10 / 110, about
        // 0.09, at 3.5 MHz before noise.
        const std::complex<double> z(20.0 + 40.0 * f / resonance, 300.0 * (f / resonance - resonance / f));
        sweep.points.push_back({f, (z - 50.0) / (z + 50.0) + std::complex<double>(noise(random), noise(random))});
    }
    return sweep;
}

} // namespace

std::unique_ptr<TfrmMain> windowWithAntennas(int curves, int points, unsigned seed)
{
    // In a folder of this run's own: a name in the shared temporary folder
    // is every run's, and one run's clean-up took the file another loaded.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("antenna.s1p"));
    // The temporary stream closes as this statement ends, so the file is complete before the first
    // load.
    std::ofstream(QFile::encodeName(path).toStdString()) << "# MHz S RI R 50\n1.8 0.5 0\n30 0.5 0\n";
    auto window = std::make_unique<TfrmMain>(96.0);
    showExposed(*window);
    std::mt19937 random(seed);
    for (int c = 0; c < curves; ++c) {
        window->loadS1PFile(path);
        app::Curve::of(*window->Chart1->Series(c))->replaceSweep(antennaSweep(c, points, random));
    }
    return window;
}

} // namespace bench
