#pragma once

#include "chart/chart.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace bench {

// A full repaint of `chart` into `image` per iteration: the view moves by a
// hair each time, so that nothing of the previous picture is reused.
inline void repaintShiftedEachTime(benchmark::State& state, chart::TChart& chart, QImage& image)
{
    const chart::Interval x = chart.fullViewX();
    const chart::Interval y = chart.fullViewY();
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        const double shift = moved ? (x.hi - x.lo) * 1e-4 : 0.0;
        chart.zoomTo({x.lo + shift, x.hi + shift}, y);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace bench
