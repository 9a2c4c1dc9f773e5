/*
 * Drives charts through their public calls, and in some tests through simulated mouse events, to
 * check that a logarithmic axis maps, draws, zooms, pans and picks by ratio instead of by
 * difference. Every test builds its own chart, so no state passes from one to the next. After
 * changing a range, a scale or the series, the tests paint with pictureOf before they read the
 * view, the note or pixel positions. Expected positions come from the chart's own mapping calls,
 * and the picture's pixels are checked against those.
 */
#include "shown_chart.h"

#include <QtTest>

#include <cmath>

using chart::AxisScale;
using chart::Interval;
using chart::TChart;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// The tolerance is relative, so 0.1 and 10,000 are held to the same nine or so digits. A b of 0
// never passes, as the quotient is then infinite or not a number.
bool nearly(double a, double b)
{
    return std::abs(a / b - 1.0) < 1e-9;
}

// Each end is compared with its counterpart. An interval moved by a decade fails, although its hi
// / lo is unchanged.
bool sameRatios(const Interval& a, const Interval& b)
{
    return nearly(a.lo, b.lo) && nearly(a.hi, b.hi);
}

// A chart across 0.1 ... 10,000 MHz on a log axis, with a curve over it.
std::unique_ptr<TChart> makeLogChart()
{
    auto chart = makeShownChart(QSize(900, 500));
    if (!chart)
        return nullptr;
    chart->setBottomRange({0.1, 10000.0, true, true});
    chart->setBottomScale(AxisScale::Log);
    addSeries(*chart, kRed, {{0.1, 2.0}, {1.0, 3.0}, {10.0, 1.5}, {100.0, 5.0}, {10000.0, 2.0}});
    // Painted with the range, scale and curve in place, so that callers don't measure against the
    // earlier paint that makeShownChart waited for.
    pictureOf(*chart);
    return chart;
}

// The move stops halfway first, so the chart handles two move events during one press. The second
// lands exactly on `to`, whatever rounding the halfway point had.
void drag(TChart& chart, Qt::MouseButton button, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(&chart, button, Qt::NoModifier, from);
    QTest::mouseMove(&chart, from + (to - from) / 2);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, button, Qt::NoModifier, to);
}

} // namespace

class LogAxisTest : public QObject {
    Q_OBJECT
private slots:
    void decadesLieEvenlyAcross();
    void pointsAtOrBelowZeroAreLeftOutWithANote();
    void zoomTakesTheCornersValues();
    void panThereAndBackGivesTheViewBack();
    void nearestPointIsMeasuredAlongTheLogAxis();
    void markerLinesSitAtTheirValues();
    void smithChartStaysLinear();
    void logValueAxisForVswr();
};

void LogAxisTest::decadesLieEvenlyAcross()
{
    const auto chart = makeLogChart();
    QVERIFY(chart);
    QVERIFY(sameRatios(chart->visibleX(), {0.1, 10000.0}));
    // The view's ends sit 4 pixels inside the plot area, on both sides.
    QCOMPARE(chart->XGraphToImage(0.1), chart->plotArea().left() + 4);
    QCOMPARE(chart->XGraphToImage(10000.0), chart->plotArea().right() - 4);
    const int decade = chart->XGraphToImage(1.0) - chart->XGraphToImage(0.1);
    // The width also sets the tolerance of the round trip below. Rounding to a whole pixel changes
    // a value by up to 10^(0.5 / decade) - 1, about 1.15 / decade, which stays under 2.0 / decade.
    QVERIFY(decade > 100);
    for (double value : {10.0, 100.0, 1000.0})
        QVERIFY(std::abs(chart->XGraphToImage(value) - chart->XGraphToImage(value / 10) - decade) <= 1);
    // Half a pixel is a ratio of 10^(0.5 / decade).
    QVERIFY(std::abs(chart->XImageToGraph(chart->XGraphToImage(100.0)) / 100.0 - 1.0) < 2.0 / decade);

    // The grid's dotted lines stand at the decades' 1, 2 and 5.
    const QImage picture = pictureOf(*chart);
    const QColor text = chart->palette().color(QPalette::WindowText);
    const QRect area = chart->plotArea();
    for (double value : {1.0, 2.0, 5.0, 10.0, 200.0}) {
        const int x = chart->XGraphToImage(value);
        int dots = 0;
        for (int row = area.top() + 1; row < area.bottom(); ++row)
            dots += picture.pixelColor(x, row).rgb() == text.rgb();
        // The loop visits height() - 2 rows, without the area's first and last. A dotted line
        // leaves gaps, so text colour on more than a third of them is enough.
        QVERIFY2(dots > (area.height() - 2) / 3, qPrintable(QString::number(value)));
    }
    // None between them.
    const int between = (chart->XGraphToImage(2.0) + chart->XGraphToImage(5.0)) / 2;
    // The column lies midway in pixels between 2 and 5, which on a log axis is near sqrt(2 * 5) =
    // 3.16. A few pixels in the text colour are tolerated there.
    int stray = 0;
    for (int row = area.top() + 1; row < area.bottom(); ++row)
        stray += picture.pixelColor(between, row).rgb() == text.rgb();
    QVERIFY(stray <= 25);

    chart->setBottomScale(AxisScale::Linear);
    pictureOf(*chart);
    QCOMPARE(chart->visibleX().lo, 0.1);
    // On the linear axis 0.9 of some 10,000 MHz takes less than a tenth of a pixel in a chart 900
    // wide, so after rounding the two are at most one pixel apart.
    QVERIFY(chart->XGraphToImage(1.0) - chart->XGraphToImage(0.1) < 2);
}

void LogAxisTest::pointsAtOrBelowZeroAreLeftOutWithANote()
{
    const auto chart = makeShownChart(QSize(900, 500));
    QVERIFY(chart);
    chart->setBottomRange({0.0, 30.0, true, true});
    chart->setLeftOutNotes(QStringLiteral("0 MHz and below left out"), QStringLiteral("0 and below left out"));
    chart::TLineSeries* series = addSeries(*chart, kRed, {{-1.0, 3.0}, {0.0, 2.0}, {1.8, 1.5}, {30.0, 4.0}});
    pictureOf(*chart);
    QCOMPARE(chart->shownNote(), QString());
    // The range asks for 0, but the data reach down to -1 and widen the view.
    QCOMPARE(chart->visibleX().lo, -1.0);

    chart->setBottomScale(AxisScale::Log);
    pictureOf(*chart);
    // With -1 and 0 left out, the lowest point that can be shown is 1.8, and it becomes the view's
    // lower end in place of the range's 0.
    QVERIFY(sameRatios(chart->visibleX(), {1.8, 30.0}));
    QCOMPARE(chart->shownNote(), QStringLiteral("0 MHz and below left out"));
    // Kept to show later that the plot area grows upwards once there is no note to make room for.
    const int plotTop = chart->plotArea().top();

    chart->setNote(QStringLiteral("against 75 \u03a9"));
    // The chart's own note comes first, joined to the left-out text by a semicolon.
    QCOMPARE(chart->shownNote(), QStringLiteral("against 75 \u03a9; 0 MHz and below left out"));
    chart->setNote(QString());

    // A hidden curve leaves nothing out of the picture.
    series->setVisible(false);
    pictureOf(*chart);
    QCOMPARE(chart->shownNote(), QString());
    QVERIFY(chart->plotArea().top() < plotTop);
    // Hiding the only curve clears the note but doesn't change the view: its lower end is still
    // 1.8.
    QVERIFY(sameRatios(chart->visibleX(), {1.8, 30.0}));

    // The same up.
    series->setVisible(true);
    chart->setBottomScale(AxisScale::Linear);
    // A default range leaves the ends to the data. Without the -2, the values of both curves run
    // from 0.5 to 8. The bottom axis is linear again by now, so the note can only come from the
    // left one.
    chart->setLeftRange(chart::AxisRange());
    addSeries(*chart, kBlue, {{5.0, -2.0}, {6.0, 0.5}, {7.0, 8.0}});
    chart->setLeftScale(AxisScale::Log);
    pictureOf(*chart);
    QCOMPARE(chart->shownNote(), QStringLiteral("0 and below left out"));
    QVERIFY(sameRatios(chart->visibleY(), {0.5, 8.0}));
}

void LogAxisTest::zoomTakesTheCornersValues()
{
    const auto chart = makeLogChart();
    QVERIFY(chart);
    const QPoint first = chart->plotArea().topLeft() + QPoint(200, 40);
    const QPoint second = first + QPoint(300, 200);
    // Read before the drag, because the zoom changes what the same pixels stand for.
    const Interval x{chart->XImageToGraph(first.x()), chart->XImageToGraph(second.x())};
    drag(*chart, Qt::LeftButton, first, second);
    QVERIFY(chart->isZoomed());
    QCOMPARE(chart->visibleX().lo, x.lo);
    QCOMPARE(chart->visibleX().hi, x.hi);
    pictureOf(*chart);
    QCOMPARE(chart->XGraphToImage(x.lo), chart->plotArea().left() + 4);
    QCOMPARE(chart->XGraphToImage(x.hi), chart->plotArea().right() - 4);
    // The middle pixel is the geometric mean, not the average.
    const int middle = (chart->plotArea().left() + chart->plotArea().right()) / 2;
    // For a view of 1 ... 100 the middle would be 10, where the average is 50.5.
    QVERIFY(std::abs(chart->XImageToGraph(middle) / std::sqrt(x.lo * x.hi) - 1.0) < 0.02);

    // A click gives the full view back.
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, chart->plotArea().center());
    QVERIFY(!chart->isZoomed());
    QVERIFY(sameRatios(chart->visibleX(), {0.1, 10000.0}));
}

void LogAxisTest::panThereAndBackGivesTheViewBack()
{
    const auto chart = makeLogChart();
    QVERIFY(chart);
    const Interval before = chart->visibleX();
    const QPoint from = chart->plotArea().center();
    const int decade = chart->XGraphToImage(10.0) - chart->XGraphToImage(1.0);

    // A decade to the right: the data follow, the view moves a decade down
    // at both ends, whatever their values.
    drag(*chart, Qt::RightButton, from, from + QPoint(decade, 0));
    QVERIFY(chart->isZoomed());
    // The view began at 0.1 ... 10,000, so it is now near 0.01 ... 1,000. The 1% allows for a
    // decade measured in whole pixels. Moving both ends by the same number of MHz would have taken
    // the lower one far below 0.
    QVERIFY(std::abs(chart->visibleX().lo / (before.lo / 10) - 1.0) < 0.01);
    QVERIFY(std::abs(chart->visibleX().hi / (before.hi / 10) - 1.0) < 0.01);
    QVERIFY(chart->visibleX().lo > 0.0);

    drag(*chart, Qt::RightButton, from + QPoint(decade, 0), from);
    // The way back covers exactly as many pixels, so the two shifts cancel and the strict
    // comparison holds.
    QVERIFY(sameRatios(chart->visibleX(), before));

    // Far to the right, the view stays above 0.
    for (int i = 0; i < 5; ++i)
        drag(*chart, Qt::RightButton, from, from + QPoint(400, 0));
    // The five drags add up to 2,000 pixels, more than twice the chart's width. The view must
    // still paint and map to finite values after that.
    QVERIFY(chart->visibleX().lo > 0.0);
    pictureOf(*chart);
    QVERIFY(std::isfinite(chart->XImageToGraph(chart->plotArea().left())));
}

void LogAxisTest::nearestPointIsMeasuredAlongTheLogAxis()
{
    const auto chart = makeShownChart(QSize(900, 500));
    QVERIFY(chart);
    chart->setBottomRange({1.0, 1000.0, true, true});
    chart->setBottomScale(AxisScale::Log);
    // At 20 MHz, 10 lies nearer than 50 along the log axis (a ratio of 2
    // against 2.5), though 50 is nearer in MHz.
    addSeries(*chart, kRed, {{10.0, 2.0}, {50.0, 2.0}});
    pictureOf(*chart);
    const chart::SeriesPoint found =
        chart->nearestPoint(QPointF(chart->XGraphToImage(20.0), chart->YGraphToImage(2.0)));
    QVERIFY(found.isFound());
    QCOMPARE(found.index, std::size_t(0));
    // Both points and the pointer are at height 2, so the distance is purely horizontal, and it is
    // given in pixels, not MHz.
    QVERIFY(std::abs(found.pixels - (chart->XGraphToImage(20.0) - chart->XGraphToImage(10.0))) <= 1.0);

    // On the linear axis the change from one point to the other comes at 30 MHz: 20 is 10 away
    // from the first, and 35 is 15 from the second against 25 from the first.
    chart->setBottomScale(AxisScale::Linear);
    pictureOf(*chart);
    QCOMPARE(chart->nearestPoint(QPointF(chart->XGraphToImage(20.0), chart->YGraphToImage(2.0))).index,
             std::size_t(0));
    QCOMPARE(chart->nearestPoint(QPointF(chart->XGraphToImage(35.0), chart->YGraphToImage(2.0))).index,
             std::size_t(1));
}

void LogAxisTest::markerLinesSitAtTheirValues()
{
    const auto chart = makeLogChart();
    QVERIFY(chart);
    chart->setMarkerLines({{14.2, kBlue, QStringLiteral("1")}});
    const QImage picture = pictureOf(*chart);
    const int x = chart->XGraphToImage(14.2);
    QCOMPARE(picture.pixelColor(x, chart->plotArea().center().y()).rgb(), kBlue.rgb());
    // A marker line can be picked from 2 pixels beside it, and the answer is its index in the list
    // given to setMarkerLines.
    QCOMPARE(chart->markerLineAt(QPoint(x + 2, chart->plotArea().center().y())), std::optional<std::size_t>(0));

    // Dragged, the line's value is the log axis's value at the pointer.
    const int y = chart->plotArea().center().y();
    const int to = chart->XGraphToImage(1000.0);
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTest::mouseMove(chart.get(), QPoint(to, y));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(to, y));
    // A left drag that starts on a marker line moves the line instead of selecting an area to zoom
    // to.
    QVERIFY(!chart->isZoomed());
    QVERIFY(std::abs(chart->markerLines().front().x / 1000.0 - 1.0) < 0.02);
}

void LogAxisTest::smithChartStaysLinear()
{
    const auto chart = makeLogChart();
    QVERIFY(chart);
    chart->setLeftScale(AxisScale::Log);
    chart->setKind(chart::ChartKind::Smith);
    pictureOf(*chart);
    // bottomScale() keeps the scale that was asked for, while bottomAxisScale() tells the one in
    // effect, which is linear for a Smith chart.
    QCOMPARE(chart->bottomScale(), AxisScale::Log);
    QCOMPARE(chart->bottomAxisScale(), AxisScale::Linear);
    QCOMPARE(chart->leftAxisScale(), AxisScale::Linear);
    QVERIFY(chart->visibleX().lo < 0.0);
    const int centre = chart->XGraphToImage(0.0);
    // Equal steps either side of 0 take equal widths. A log axis would have no place for 0 or -0.5
    // at all.
    QVERIFY(std::abs((chart->XGraphToImage(0.5) - centre) - (centre - chart->XGraphToImage(-0.5))) <= 1);
}

void LogAxisTest::logValueAxisForVswr()
{
    const auto chart = makeShownChart(QSize(900, 500));
    QVERIFY(chart);
    chart->setLeftScale(AxisScale::Log);
    addSeries(*chart, kRed, {{10.0, 1.1}, {20.0, 3.0}, {30.0, 18.0}});
    pictureOf(*chart);
    // The data, 1.1 ... 18, fit inside the 1 ... 20 that makeShownChart sets, so the view is that
    // range unchanged.
    QVERIFY(sameRatios(chart->visibleY(), {1.0, 20.0}));
    // Pixel rows count downwards, so the smallest value is at the bottom.
    QCOMPARE(chart->YGraphToImage(1.0), chart->plotArea().bottom() - 4);
    QCOMPARE(chart->YGraphToImage(20.0), chart->plotArea().top() + 4);
    // 1 ... 2 takes as much height as 10 ... 20.
    QVERIFY(std::abs((chart->YGraphToImage(1.0) - chart->YGraphToImage(2.0))
                     - (chart->YGraphToImage(10.0) - chart->YGraphToImage(20.0)))
            <= 1);
    // Without a zoom, the full view's mapping and the current one agree.
    QCOMPARE(chart->fullViewYMapping().toImage(2.0), chart->YGraphToImage(2.0));
    QCOMPARE(chart->shownNote(), QString());
}

QTEST_MAIN(LogAxisTest)
#include "log_axis_test.moc"
