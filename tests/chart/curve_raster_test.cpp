/*
 * Draws a two-point line into a small off-screen layer and inspects the alpha of its pixels. One
 * test moves the ends far outside the layer, past what an int can hold, and expects just the
 * crossing part to be painted. The other lets a layer allocation fail between two good ones, as
 * begin has to come before draw and image.
 */
#include "chart/curve_raster.h"

#include <QtTest>

using chart::CurveRaster;
using chart::Polylines;

class CurveRasterTest : public QObject {
    Q_OBJECT
private slots:
    void farCoordinatesStayInRange_data();
    void farCoordinatesStayInRange();
    void layerWithoutMemoryIsReported();
};

void CurveRasterTest::farCoordinatesStayInRange_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Painted is in layer pixels, so the corner is subtracted: a line at y 215 lands in row 215 -
    // 200 = 15.
    QTest::addColumn<QRect>("painted");
    // The layer is 40 x 30 with its corner at (100, 200); pen width 1.
    QTest::newRow("across, ends far off both sides")
        << QPointF(-1e30, 215) << QPointF(1e30, 215) << QRect(0, 15, 40, 1);
    QTest::newRow("down, ends past the int range") << QPointF(120, -3e9) << QPointF(120, 3e9) << QRect(20, 0, 1, 30);
    QTest::newRow("one end far off") << QPointF(110, 205) << QPointF(110, 1e300) << QRect(10, 5, 1, 25);
}

void CurveRasterTest::farCoordinatesStayInRange()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRect, painted);
    Polylines lines;
    lines.startLine();
    lines.append(from);
    lines.append(to);
    CurveRaster raster;
    raster.begin(QSize(40, 30));
    raster.draw(lines, QPoint(100, 200), QPen(Qt::red, 1));
    const QImage& image = raster.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)) != 0, painted.contains(x, y));
    }
}

void CurveRasterTest::layerWithoutMemoryIsReported()
{
    Polylines lines;
    lines.startLine();
    lines.append(QPointF(0, 0));
    lines.append(QPointF(30, 20));
    CurveRaster raster;
    QVERIFY(raster.begin(QSize(40, 30)));
    // A petabyte: no machine has the memory for it.
    QVERIFY(!raster.begin(QSize(16777215, 16777215)));
    // Drawing after a failed begin has to be harmless and must not bring back the earlier 40 x 30
    // layer.
    raster.draw(lines, QPoint(), QPen(Qt::red, 1));
    QVERIFY(raster.image().isNull());
    QVERIFY(raster.begin(QSize(40, 30)));
    raster.draw(lines, QPoint(), QPen(Qt::red, 1));
    QCOMPARE(qAlpha(raster.image().pixel(0, 0)), 255);
}

QTEST_APPLESS_MAIN(CurveRasterTest)
#include "curve_raster_test.moc"
