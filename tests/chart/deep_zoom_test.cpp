/*
 * Zooms a chart into views that are tiny against its data and counts the pixel columns in which
 * the curve shows. One test sets the view directly, down to widths near the limits of a double.
 * The other drags a small rectangle again and again, each time finding the curve through the
 * chart's own conversion from graph to image. Both expect the curve in every column inside the
 * plot frame, near the row where it should run.
 */
#include "shown_chart.h"

#include <QtTest>

#include <cmath>
#include <vector>

using chart::Interval;

namespace {

const QColor kCurve(255, 0, 0);

using Points = std::vector<QPointF>;

// Columns of the plotting area's inside that hold curve colour in rows
// row - 2 ... row + 2.
int curveColumnsNear(const QImage& picture, const QRect& area, int row)
{
    int columns = 0;
    // Starts after the left edge and stops before the right one, leaving out the frame. A curve
    // crossing the whole area thus gives width - 2 columns.
    for (int x = area.left() + 1; x < area.right(); ++x) {
        bool found = false;
        // Clamped to the inside, so a row near the border does not pick up pixels of the frame or
        // beyond it. The spare rows allow for rounding and pen placement.
        for (int y = std::max(row - 2, area.top() + 1); y <= std::min(row + 2, area.bottom() - 1); ++y)
            found = found || picture.pixelColor(x, y).rgb() == kCurve.rgb();
        columns += found;
    }
    return columns;
}

chart::TLineSeries* addCurve(chart::TChart& chart, const Points& points)
{
    auto* series = addSeries(chart, kCurve, {});
    for (const QPointF& point : points)
        series->AddXY(point.x(), point.y());
    return series;
}

} // namespace

// Lets point lists be stored in the test's data table.
Q_DECLARE_METATYPE(Points)

// Views far narrower than the data: a curve that crosses the view is drawn
// across it, and no pixel arithmetic leaves the range of its type.
class DeepZoomTest : public QObject {
    Q_OBJECT
private slots:
    void crossingCurveIsDrawnAcrossTheView_data();
    void crossingCurveIsDrawnAcrossTheView();
    void repeatedTinyZoomsKeepTheCurve_data();
    void repeatedTinyZoomsKeepTheCurve();
};

void DeepZoomTest::crossingCurveIsDrawnAcrossTheView_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("centreX");
    QTest::addColumn<double>("halfWidth");
    QTest::addColumn<double>("halfHeight");
    // Every curve passes through (centreX, 1.5); the view is centred there,
    // so the curve crosses it through the middle row.
    const Points rising{{0.0, 1.5}, {30.0, 1.5}};
    // The same segment with its ends swapped, as the x values then fall and a different order of
    // points must be handled.
    const Points falling{{30.0, 1.5}, {0.0, 1.5}};
    const Points aroundZero{{1.0, 1.5}, {-0.7, 1.5}, {-1.0, 1.5}};
    // This line is y = 1.5 + x / 2. Over a half-width of 1e-25 it rises by 5e-26, nothing against
    // the half-height of 1e-12, so it also looks level.
    const Points sloped{{-1.0, 1.0}, {1.0, 2.0}};
    QTest::newRow("rising, 1e-9 wide") << rising << 14.2 << 1e-9 << 1e-3;
    // The difference is the gap between neighbouring doubles at 14.2, so the view reaches 1024
    // representable steps to each side of the centre.
    QTest::newRow("rising at 14.2, a thousand doubles wide")
        << rising << 14.2 << 1024 * (std::nextafter(14.2, 20.0) - 14.2) << 0.5;
    QTest::newRow("rising, both ways a thousand doubles")
        << rising << 14.2 << 1024 * (std::nextafter(14.2, 20.0) - 14.2)
        << 1024 * (std::nextafter(1.5, 2.0) - 1.5);
    // Sixteen steps up and sixteen down from 1.5, so many pixel rows share the same double.
    QTest::newRow("rising, 32 doubles tall")
        << rising << 14.2 << 1e-6 << 16 * (std::nextafter(1.5, 2.0) - 1.5);
    QTest::newRow("falling, 1e-15 wide near 0.001") << falling << 1e-3 << 1e-15 << 1e-6;
    QTest::newRow("around 0, 1e-30 wide") << aroundZero << 0.0 << 1e-30 << 1e-9;
    // At this width, dividing a pixel count by the view's width comes close to the largest double.
    QTest::newRow("around 0, 1e-300 wide") << aroundZero << 0.0 << 1e-300 << 1e-12;
    QTest::newRow("sloped through 0, 1e-25 wide") << sloped << 0.0 << 1e-25 << 1e-12;
}

void DeepZoomTest::crossingCurveIsDrawnAcrossTheView()
{
    QFETCH(Points, points);
    QFETCH(double, centreX);
    QFETCH(double, halfWidth);
    QFETCH(double, halfHeight);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    addCurve(*chart, points);
    chart->zoomTo({centreX - halfWidth, centreX + halfWidth}, {1.5 - halfHeight, 1.5 + halfHeight});
    const QImage picture = pictureOf(*chart);

    const QRect area = chart->plotArea();
    const int middleRow = (area.top() + area.bottom()) / 2;
    QCOMPARE(curveColumnsNear(picture, area, middleRow), area.width() - 2);
    // Nothing may show well above or below the curve, which catches stray vertical strokes from
    // overflowing coordinates.
    QCOMPARE(curveColumnsNear(picture, area, area.top() + 10), 0);
    QCOMPARE(curveColumnsNear(picture, area, area.bottom() - 10), 0);
}

void DeepZoomTest::repeatedTinyZoomsKeepTheCurve_data()
{
    QTest::addColumn<Points>("points");
    QTest::newRow("points at 1, -0.7 and -1") << Points{{1.0, 1.5}, {-0.7, 1.5}, {-1.0, 1.5}};
    QTest::newRow("falling 30 ... -1") << Points{{30.0, 1.5}, {20.0, 1.5}, {10.0, 1.5}, {-1.0, 1.5}};
    QTest::newRow("rising -1 ... 30") << Points{{-1.0, 1.5}, {30.0, 1.5}};
}

void DeepZoomTest::repeatedTinyZoomsKeepTheCurve()
{
    QFETCH(Points, points);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    addCurve(*chart, points);
    pictureOf(*chart);
    // As a user does it: each time a rectangle 2 pixels wide around 0 on the
    // curve, tall enough that the view's height stays well above what a
    // double can tell apart at 1.5.
    for (int zoom = 1; zoom <= 12; ++zoom) {
        // Worked out anew in each round because the previous zoom moved the mapping.
        const QPoint centre(chart->XGraphToImage(0.0), chart->YGraphToImage(1.5));
        // The drag runs from 1 left and 12 above the centre to 1 right and 12 below it, a
        // rectangle 2 by 24 pixels.
        QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, centre - QPoint(1, 12));
        QTest::mouseMove(chart.get(), centre + QPoint(1, 12));
        QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(1, 12));
        QVERIFY(chart->isZoomed());
        const QImage picture = pictureOf(*chart);
        const QRect area = chart->plotArea();
        // The message prints 17 significant digits, enough to tell any two different doubles
        // apart.
        QVERIFY2(curveColumnsNear(picture, area, chart->YGraphToImage(1.5)) == area.width() - 2,
                 qPrintable(QString("zoom %1, view %2 ... %3")
                                .arg(zoom)
                                .arg(chart->visibleX().lo, 0, 'g', 17)
                                .arg(chart->visibleX().hi, 0, 'g', 17)));
    }
    // Proves that the zooms added up. In a plot 600 pixels wide, for example, each divides the
    // width by about 300, and twelve of them by about 5e29.
    QVERIFY(chart->visibleX().hi - chart->visibleX().lo < 1e-25);
}

QTEST_MAIN(DeepZoomTest)
#include "deep_zoom_test.moc"
