// One load and plot of FILE in a shown main window, as "Load s1p" does it,
// for bench/compare-reader.py: prints how long it took and the process's peak
// memory (VmHWM) before and after.

#include "app/common/native_paths.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long peakKib()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_load_probe FILE\n");
        return 2;
    }
    TfrmMain window(96.0);
    window.show();
    window.Chart1->repaint();
    QCoreApplication::processEvents();
    const long emptyPeak = peakKib();

    const auto start = std::chrono::steady_clock::now();
    window.loadS1PFile(app::fileNameFromSystem(QByteArray(argv[1])));
    window.Chart1->repaint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

    std::printf("load_plot_ms=%.3f points=%zu empty_peak_kib=%ld peak_kib=%ld\n", took.count(),
                window.Chart1->Series(0)->Count(), emptyPeak, peakKib());
    return 0;
}
