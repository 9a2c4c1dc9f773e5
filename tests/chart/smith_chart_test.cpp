/*
 * Checks the chart's Smith kind: where its grid falls, that a unit is as long across as up, how
 * mouse zoom and pan keep it so, which point is picked, and what is painted over what. Plane
 * coordinates are turned into pixels by the chart's own mapping, and the picture is then searched
 * for ink or for a colour at those pixels. The mapping depends on the window's size, the kind and
 * the zoom, so positions are worked out after these are set. Each test makes its own chart and
 * shares only constants and helpers with the others.
 */
#include "shown_chart.h"

#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using chart::ChartKind;
using chart::Interval;
using chart::TChart;

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kBack(255, 255, 255);
const QColor kCurve(255, 0, 0);

// Gives null if the chart never got shown and painted, so callers must check it. The paper is set
// to kBack because inkNear takes every other colour for ink.
std::unique_ptr<TChart> makeSmithChart(const QSize& size)
{
    auto chart = makeShownChart(size);
    if (!chart)
        return nullptr;
    chart->setBackColor(kBack);
    chart->setKind(ChartKind::Smith);
    pictureOf(*chart);
    return chart;
}

QPoint pixelOf(const TChart& chart, double x, double y)
{
    return QPoint(chart.XGraphToImage(x), chart.YGraphToImage(y));
}

// Ink anywhere within `reach` pixels of the point.
bool inkNear(const QImage& picture, const QPoint& point, int reach)
{
    // The square searched is 2 * reach + 1 pixels a side: 9 pixels for a reach of 1, 25 for 2. The
    // point must lie at least `reach` pixels inside the picture.
    for (int y = point.y() - reach; y <= point.y() + reach; ++y) {
        for (int x = point.x() - reach; x <= point.x() + reach; ++x) {
            if (picture.pixelColor(x, y).rgb() != kBack.rgb())
                return true;
        }
    }
    return false;
}

// Data units per pixel across and up, measured over 100 pixels.
double unitsAcross(const TChart& chart)
{
    // The mapping of a Smith chart is linear, so any two columns would give the same scale.
    return chart.XImageToGraph(200) - chart.XImageToGraph(100);
}

double unitsUp(const TChart& chart)
{
    // Rows count downwards while values grow upwards, hence the swapped order, which keeps the
    // result positive.
    return chart.YImageToGraph(100) - chart.YImageToGraph(200);
}

} // namespace

class SmithChartTest : public QObject {
    Q_OBJECT
private slots:
    void gridAtItsPixelsInAnyWindowShape_data();
    void gridAtItsPixelsInAnyWindowShape();
    void zoomPanAndRestoreByMouse_data();
    void zoomPanAndRestoreByMouse();
    void nearestPointOfTheNearestVisibleSeries_data();
    void nearestPointOfTheNearestVisibleSeries();
    void switchingBackGivesTheSameCartesianPicture();
    void vectorPathDrawsTheSameChart();
    void labelsShowOverTheCurves();
};

// The shorter side limits the disc, so there are windows where that is the height, one where it is
// the width, and one with equal sides.
void SmithChartTest::gridAtItsPixelsInAnyWindowShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(700, 400);
    QTest::newRow("tall") << QSize(380, 640);
    QTest::newRow("square") << QSize(333, 333);
    QTest::newRow("the window's export size") << QSize(1129, 584);
}

void SmithChartTest::gridAtItsPixelsInAnyWindowShape()
{
    QFETCH(QSize, size);
    const auto chart = makeSmithChart(size);
    QVERIFY(chart);
    // A circle's radius follows from its label s as (s - 1) / (s + 1): for 2 that is 1/3.
    chart->setCentredCircles({{1.0 / 3, QStringLiteral("2")}});
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();

    // Equal scale, centred, the rim inside the frame with room around it.
    QVERIFY(std::abs(unitsAcross(*chart) / unitsUp(*chart) - 1.0) < 1e-12);
    // The centre may be a pixel off the area's, since both are rounded to whole pixels.
    const QPoint centre = pixelOf(*chart, 0, 0);
    QVERIFY(std::abs(centre.x() - area.center().x()) <= 1 && std::abs(centre.y() - area.center().y()) <= 1);
    const int radius = chart->XGraphToImage(1.0) - centre.x();
    // Together with the next check this bounds the disc on both sides. With a shorter side of 300
    // pixels, the radius has to be between 76 and 139.
    QVERIFY(std::min(area.width(), area.height()) / 2 - radius > 10);
    QVERIFY(radius > std::min(area.width(), area.height()) / 4);

    // Points on the rim, on the circles of resistance 1 (centre 0.5, radius
    // 0.5) and 0.2 (centre 1/6, radius 5/6), on the arcs of reactance 1
    // (centre (1, 1), radius 1) and -0.5 (centre (1, -2), radius 2), and on
    // the dashed circle (on a dash: a quarter of its pattern along).
    const QPointF onGrid[] = {
        {std::cos(0.5), std::sin(0.5)}, {std::cos(2.2), std::sin(2.2)}, {std::cos(4.0), std::sin(4.0)},
        {0.5 + 0.5 * std::cos(1.0), 0.5 * std::sin(1.0)}, {0.5 + 0.5 * std::cos(4.0), 0.5 * std::sin(4.0)},
        {1.0 / 6 + 5.0 / 6 * std::cos(2.0), 5.0 / 6 * std::sin(2.0)},
        {1 + std::cos(3.5), 1 + std::sin(3.5)}, {1 + 2 * std::cos(2.0), -2 + 2 * std::sin(2.0)},
        {std::cos(1.5 / (radius / 3.0)) / 3, std::sin(1.5 / (radius / 3.0)) / 3},
    };
    // The last point lies 1.5 pixels along the dashed circle: if the rim's radius is 150 pixels,
    // that circle's is 50 and the angle 0.03. The blank spot checked after the loop is (z - 1) /
    // (z + 1) for z = 0.35 + 0.3i, and (0.75, -0.75) is 1.06 from the centre, just beyond the rim.
    for (const QPointF& point : onGrid)
        QVERIFY2(inkNear(picture, pixelOf(*chart, point.x(), point.y()), 1),
                 qPrintable(QString("nothing at %1, %2").arg(point.x()).arg(point.y())));
    // Resistance 0.35, reactance 0.3 lies between the grid's lines.
    QVERIFY(!inkNear(picture, pixelOf(*chart, -0.4118, 0.3137), 2));
    // Nothing of the grid outside the rim, but for its labels.
    QVERIFY(!inkNear(picture, pixelOf(*chart, 0.75, -0.75), 2));
}

// The selections differ in shape from each other and from the plot, so that the width limits the
// zoom in some rows and the height in another.
void SmithChartTest::zoomPanAndRestoreByMouse_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("wide window, wide selection") << QSize(700, 400) << QPoint(160, 60);
    QTest::newRow("wide window, tall selection") << QSize(700, 400) << QPoint(40, 120);
    QTest::newRow("tall window, wide selection") << QSize(380, 640) << QPoint(150, 30);
}

void SmithChartTest::zoomPanAndRestoreByMouse()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, drag);
    const auto chart = makeSmithChart(size);
    QVERIFY(chart);
    // Kept to compare with the view after the last click, which has to bring these back.
    const Interval fullX = chart->visibleX();
    const Interval fullY = chart->visibleY();
    const double fullUnits = unitsAcross(*chart);
    const QPoint first = pixelOf(*chart, 0.3, 0.4);
    const QPoint second = first + drag;
    const Interval x{chart->XImageToGraph(first.x()), chart->XImageToGraph(second.x())};
    // The drag goes down and to the right, so the second corner has the larger x but the smaller
    // y, and the ends of y are swapped.
    const Interval y{chart->YImageToGraph(second.y()), chart->YImageToGraph(first.y())};

    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseMove(chart.get(), second);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, second);
    pictureOf(*chart);
    QVERIFY(chart->isZoomed());
    // All of the selection shows, centred, at equal scale; one way it fills the view.
    const Interval shownX = chart->visibleX();
    const Interval shownY = chart->visibleY();
    QVERIFY(shownX.lo <= x.lo + 1e-12 && shownX.hi >= x.hi - 1e-12);
    QVERIFY(shownY.lo <= y.lo + 1e-12 && shownY.hi >= y.hi - 1e-12);
    // The sums are twice the centres, so this compares the middle of the view with that of the
    // selection.
    QVERIFY(std::abs((shownX.lo + shownX.hi) - (x.lo + x.hi)) < 1e-12);
    QVERIFY(std::abs((shownY.lo + shownY.hi) - (y.lo + y.hi)) < 1e-12);
    // Equal scale lets only the tighter direction fit exactly. In a plot of 600 by 300 pixels, a
    // selection of 160 by 60 could grow 3.75 times across and 5 times up. The smaller factor wins,
    // so x fills the view and y shows more than was selected.
    QVERIFY(std::abs(shownX.lo - x.lo) < 1e-12 || std::abs(shownY.lo - y.lo) < 1e-12);
    QVERIFY(std::abs(unitsAcross(*chart) / unitsUp(*chart) - 1.0) < 1e-9);
    // Without this, a zoom that hardly changed the scale could pass the checks above.
    QVERIFY(unitsAcross(*chart) < fullUnits / 2);

    // The plane's point under the press follows the pointer.
    const QPoint press = chart->plotArea().center();
    // Taken before the pan, while the pixel under the press still maps to this point.
    const QPointF underPress(chart->XImageToGraph(press.x()), chart->YImageToGraph(press.y()));
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, press);
    QTest::mouseMove(chart.get(), press + QPoint(30, -20));
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, press + QPoint(30, -20));
    pictureOf(*chart);
    // A millionth of a pixel: the pan has to follow the pointer exactly, not to the nearest pixel.
    const double tolerance = 1e-6 * unitsAcross(*chart);
    QVERIFY(std::abs(chart->XImageToGraph(press.x() + 30) - underPress.x()) < tolerance);
    QVERIFY(std::abs(chart->YImageToGraph(press.y() - 20) - underPress.y()) < tolerance);
    QVERIFY(std::abs(unitsAcross(*chart) / unitsUp(*chart) - 1.0) < 1e-9);

    // A right click without moving asks for the menu and moves nothing.
    const Interval beforeClick = chart->visibleX();
    // The spy has to be connected before the click, or the signal would go by uncounted.
    QSignalSpy menu(chart.get(), &TChart::menuRequested);
    QTest::mouseClick(chart.get(), Qt::RightButton, Qt::NoModifier, press);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(chart->visibleX().lo, beforeClick.lo);

    // A left click without a drag drops both the zoom and the pan.
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, press);
    QVERIFY(!chart->isZoomed());
    QCOMPARE(chart->visibleX().lo, fullX.lo);
    QCOMPARE(chart->visibleY().hi, fullY.hi);
}

// At equal scale, distances in the plane rank as they do in pixels. From (0.25, 0.1) the point
// (0.2, 0.1) is 0.05 away and (0.3, 0.2) about 0.11, so index 1 wins. With the first series
// hidden, (0.31, 0.19) is about 0.55 from (-0.2, 0.4) and 0.86 from (-0.5, -0.1), so the answer is
// index 0 of the second.
void SmithChartTest::nearestPointOfTheNearestVisibleSeries_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<bool>("hideFirst");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("index");
    QTest::newRow("near a point of the first") << QPointF(0.31, 0.19) << false << 0 << 2;
    QTest::newRow("near a point of the second") << QPointF(-0.52, -0.1) << false << 1 << 1;
    QTest::newRow("between two points of one, nearer the later")
        << QPointF(0.25, 0.1) << false << 0 << 1;
    QTest::newRow("the hidden one's point is passed over") << QPointF(0.31, 0.19) << true << 1 << 0;
}

void SmithChartTest::nearestPointOfTheNearestVisibleSeries()
{
    QFETCH(QPointF, pointer);
    QFETCH(bool, hideFirst);
    QFETCH(int, series);
    QFETCH(int, index);
    const auto chart = makeSmithChart(QSize(600, 500));
    QVERIFY(chart);
    // With no series yet there is nothing to find, and the result has to say so.
    QVERIFY(!chart->nearestPoint(QPointF(300, 250)).isFound());
    // The last point has no valid x. It must neither be picked nor upset the search among the
    // others.
    chart::TLineSeries* first = addSeries(*chart, kCurve, {{0.0, 0.0}, {0.2, 0.1}, {0.3, 0.2}, {std::nan(""), 0.3}});
    addSeries(*chart, Qt::blue, {{-0.2, 0.4}, {-0.5, -0.1}});
    first->setVisible(!hideFirst);
    pictureOf(*chart);

    const QPointF pixel(chart->XGraphToImage(pointer.x()), chart->YGraphToImage(pointer.y()));
    const chart::SeriesPoint found = chart->nearestPoint(pixel);
    QVERIFY(found.isFound());
    QCOMPARE(found.series, series);
    QCOMPARE(found.index, std::size_t(index));
    const chart::TLineSeries& hit = *chart->Series(series);
    const double dx = chart->XGraphToImage(hit.XValue(found.index)) - pixel.x();
    const double dy = chart->YGraphToImage(hit.YValue(found.index)) - pixel.y();
    // The distance is worked out again from whole pixels. Rounding moves the point by up to half a
    // pixel each way, about 0.7 in all, which the 1.5 covers.
    QVERIFY(std::abs(found.pixels - std::hypot(dx, dy)) < 1.5);
}

void SmithChartTest::switchingBackGivesTheSameCartesianPicture()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    addSeries(*chart, kCurve, {{0.0, 10.0}, {50.0, 3.0}, {100.0, 12.0}});
    const QImage cartesian = pictureOf(*chart);

    chart->setKind(ChartKind::Smith);
    // Zoomed while in the Smith kind, to show that the zoom doesn't carry over when the kind
    // changes back.
    chart->zoomTo({0.1, 0.2}, {0.1, 0.2});
    const QImage smith = pictureOf(*chart);
    // Makes sure the picture really changed in between, as the final comparison would otherwise
    // prove nothing.
    QVERIFY(smith != cartesian);
    QCOMPARE(chart->SeriesCount(), 1);

    chart->setKind(ChartKind::Cartesian);
    QVERIFY(!chart->isZoomed());
    QVERIFY(pictureOf(*chart) == cartesian);
}

void SmithChartTest::vectorPathDrawsTheSameChart()
{
    const auto chart = makeSmithChart(QSize(600, 500));
    QVERIFY(chart);
    chart->setCentredCircles({{0.2, QStringLiteral("1.5")}, {0.5, QStringLiteral("3")}});
    std::vector<QPointF> loop;
    for (int i = 0; i <= 200; ++i)
        loop.emplace_back(0.3 + 0.4 * std::cos(i * kPi / 100), 0.4 * std::sin(i * kPi / 100));
    // The circle's 201 points are 1.8 degrees apart, and the last falls on the first to close it.
    chart::TLineSeries* series = addSeries(*chart, kCurve, {});
    for (const QPointF& point : loop)
        series->AddXY(point.x(), point.y());
    const QImage onScreen = pictureOf(*chart);

    QPicture vector;
    {
        // The painter lives in its own block, since the recording must have ended before the
        // picture is played back.
        QPainter painter(&vector);
        chart->paint(painter);
    }
    // A new QImage has undefined pixels, so the comparison also relies on the recorded painting
    // filling the background.
    QImage replayed(chart->size(), QImage::Format_RGB32);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, vector);
    }
    // The grid, its labels and the dashed circles through the same calls;
    // the curve stroked by QPainter instead of the pixel layer, a pixel off
    // at most.
    const QRect area = chart->plotArea();
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A pixel where either picture shows the curve is left out of the count, as the two
            // ways of drawing it may differ there.
            const bool curveHere = onScreen.pixelColor(x, y) == kCurve || replayed.pixelColor(x, y) == kCurve;
            if (!curveHere && onScreen.pixel(x, y) != replayed.pixel(x, y))
                ++differing;
        }
    }
    // Fewer than one pixel in a thousand may differ: under 200 for an area of 500 by 400.
    QVERIFY2(differing * 1000 < area.width() * area.height(), qPrintable(QString::number(differing)));
    for (const QPointF& point : loop) {
        QVERIFY(replayed.pixelColor(chart->XGraphToImage(point.x()), chart->YGraphToImage(point.y())) == kCurve
                || inkNear(replayed, pixelOf(*chart, point.x(), point.y()), 1));
    }
}

// A curve through a circle's label leaves it readable: the label's text is
// drawn over the curve, not under it.
void SmithChartTest::labelsShowOverTheCurves()
{
    const auto chart = makeSmithChart(QSize(500, 500));
    QVERIFY(chart);
    const double radius = 0.5;
    chart->setCentredCircles({{radius, QStringLiteral("88")}});
    // The label sits down and right of where the circle crosses the diagonal.
    const double along = radius / std::sqrt(2.0);
    // y is negative below the centre, so this is the lower right crossing, at about (0.354,
    // -0.354).
    const QPoint anchor = pixelOf(*chart, along, -along);
    // The box starts 2 pixels from the crossing and is 8 pixels wider and higher than the text.
    const QRect label(anchor + QPoint(2, 2), QSize(chart->fontMetrics().horizontalAdvance("88") + 8,
                                                    chart->fontMetrics().height() + 8));
    // A zigzag dense enough to cover every pixel of the label's box.
    chart::TLineSeries* series = addSeries(*chart, kCurve, {});
    // Each step moves one pixel column on and jumps between 2 pixels above the box and 2 below it,
    // so the strokes run through its full height. It starts and ends 2 columns outside to cover
    // the sides as well.
    for (int column = -2; column <= label.width() + 2; ++column) {
        const double x = chart->XImageToGraph(label.left() + column);
        series->AddXY(x, chart->YImageToGraph(column % 2 ? label.top() - 2 : label.bottom() + 2));
    }
    const QImage picture = pictureOf(*chart);
    // The text is black; the curve, the patch and the paper are all full red.
    int textPixels = 0;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x)
            textPixels += qRed(picture.pixel(x, y)) < 128;
    }
    // If the curve were drawn over the label, no pixel in the box would be dark in red and the
    // count would be 0.
    QVERIFY2(textPixels >= 10, qPrintable(QString::number(textPixels)));
}

QTEST_MAIN(SmithChartTest)
#include "smith_chart_test.moc"
