#pragma once

#include "chart/chart.h"
#include "chart/line_series.h"

#include <QtTest>

#include <memory>

// A chart on the (offscreen) screen, painted once, with the window's ranges:
// 1 ... 20 up and, across, 0 ... 100.
inline std::unique_ptr<chart::TChart> makeShownChart(const QSize& size = QSize(600, 400))
{
    auto chart = std::make_unique<chart::TChart>();
    chart->setLeftRange({1.0, 20.0, true, true});
    chart->setBottomRange({0.0, 100.0, true, true});
    chart->resize(size);
    chart->show();
    if (!QTest::qWaitForWindowExposed(chart.get()) || !QTest::qWaitFor([&] { return chart->hasBeenPainted(); }))
        return nullptr;
    return chart;
}

// Adds a series through the same steps the window takes.
inline chart::TLineSeries* addSeries(chart::TChart& chart, const QColor& color,
                                     std::initializer_list<QPointF> points)
{
    auto* series = new chart::TLineSeries(&chart);
    series->SeriesColor = color;
    series->LinePen.setColor(color);
    series->LinePen.setWidth(2);
    series->ShowPoints = false;
    chart.AddSeries(series);
    for (const QPointF& point : points)
        series->AddXY(point.x(), point.y());
    return series;
}

inline QImage pictureOf(chart::TChart& chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
