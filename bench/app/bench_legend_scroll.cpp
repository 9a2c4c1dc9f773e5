// One wheel notch over the legend and the repaint it brings, with 100 and
// with 10,000 entries. A notch should cost under 16 ms (one frame at 60 Hz)
// however many files are loaded; moving every entry made it grow with the
// square of their number.

#include "app/legend/legend_panel.h"
#include "app/plot/series_colors.h"
#include "app/window/ufrmMain.h"
#include "bench/app/exposed_window.h"

#include <QCoreApplication>
#include <QFrame>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int notch = 120;
// Scrolled this far down, the notches turn back up, so that every notch
// moves the entries.
constexpr int notchesEachWay = 50;

void turnWheel(QWidget* panel, int angleDelta)
{
    const QPointF at(panel->width() / 2.0, panel->height() / 2.0);
    QWheelEvent wheel(at, panel->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panel, &wheel);
}

void legendWheelNotch(benchmark::State& state)
{
    TfrmMain window(96.0);
    bench::showExposed(window);
    const int entries = int(state.range(0));
    for (int i = 0; i < entries; ++i)
        window.AddLegendItem(QStringLiteral("antenna-%1.s1p").arg(i), app::seriesColor(i));
    QWidget* panel = window.pnlLegend;
    panel->repaint();

    int turned = 0;
    int furthest = 0;
    for (auto _ : state) {
        turnWheel(panel, (turned++ / notchesEachWay) % 2 == 0 ? -notch : notch);
        panel->repaint();
        furthest = std::max(furthest, window.legend()->scrollOffset());
    }
    if (furthest == 0)
        state.SkipWithError("the legend did not scroll");
}
BENCHMARK(legendWheelNotch)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
