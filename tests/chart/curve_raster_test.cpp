#include "chart/curve_raster.h"
#include "chart/dash_pattern.h"

#include <QtTest>

#include <cmath>
#include <random>

using chart::CurveRaster;
using chart::Polylines;

class CurveRasterTest : public QObject {
    Q_OBJECT
private slots:
    void farCoordinatesStayInRange_data();
    void farCoordinatesStayInRange();
    void layerWithoutMemoryIsReported();
    void everyNibPlacedAsAlongTheLine_data();
    void everyNibPlacedAsAlongTheLine();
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

namespace {

// The layer's rule said plainly: the nib, a square of the pen's width,
// stamped at every pixel of a Bresenham line between the rounded ends, kept
// to the layer; with a dashed pen only where the pattern inks, the pattern
// walked a segment's length in equal steps from pixel to pixel.
QImage plainlyDrawn(const Polylines& lines, const QSize& size, const QPoint& origin, const QPen& pen)
{
    const int width = pen.width();
    const QRgb color = pen.color().rgba();
    const chart::DashPattern dashes(pen);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto stamp = [&](int x, int y) {
        for (int row = y - width / 2; row < y - width / 2 + width; ++row) {
            for (int column = x - width / 2; column < x - width / 2 + width; ++column) {
                if (row >= 0 && row < size.height() && column >= 0 && column < size.width())
                    image.setPixel(column, row, color);
            }
        }
    };
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF* points = lines.line(line);
        chart::DashPattern::Cursor cursor(dashes, 0.0);
        for (std::size_t i = 1; i < lines.lineLength(line); ++i) {
            int x0 = int(std::floor(points[i - 1].x() + 0.5)) - origin.x();
            int y0 = int(std::floor(points[i - 1].y() + 0.5)) - origin.y();
            const int x1 = int(std::floor(points[i].x() + 0.5)) - origin.x();
            const int y1 = int(std::floor(points[i].y() + 0.5)) - origin.y();
            const int dx = std::abs(x1 - x0);
            const int dy = -std::abs(y1 - y0);
            const int steps = std::max(dx, -dy);
            const double perStep = steps > 0 ? chart::segmentLength(points[i - 1], points[i]) / steps : 0.0;
            int error = dx + dy;
            for (int step = 0;; ++step) {
                if (step > 0)
                    cursor.advance(perStep);
                if (cursor.inks())
                    stamp(x0, y0);
                if (x0 == x1 && y0 == y1)
                    break;
                const int twice = 2 * error;
                if (twice >= dy) {
                    error += dy;
                    x0 += x0 < x1 ? 1 : -1;
                }
                if (twice <= dx) {
                    error += dx;
                    y0 += y0 < y1 ? 1 : -1;
                }
            }
        }
    }
    return image;
}

} // namespace

void CurveRasterTest::everyNibPlacedAsAlongTheLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dashed");
    for (const bool dashed : {false, true}) {
        for (int width = 1; width <= 4; ++width)
            QTest::addRow("width %d%s", width, dashed ? ", dashed" : "") << width << dashed;
    }
}

// Upright and level segments, as a reduced curve is mostly made of, are
// filled at once; they must cover exactly what the nib does along them, at
// the layer's edges too, and so must every other segment.
void CurveRasterTest::everyNibPlacedAsAlongTheLine()
{
    QFETCH(int, width);
    QFETCH(bool, dashed);
    const QPen pen(Qt::red, width, dashed ? Qt::DashLine : Qt::SolidLine);
    // Mostly inside the 40 x 30 layer, now and then beyond an edge.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> across(-0.5, 39.5);
    std::uniform_real_distribution<double> up(-0.5, 29.5);
    std::uniform_int_distribution<int> kind(0, 9);
    const auto at = [&](double x, double y) {
        const int where = kind(random);
        return QPointF(where == 0 ? x - 42.0 : x - 1.0, where == 1 ? y + 33.0 : y + 2.0);
    };
    const QPoint origin(-1, 2);
    const QSize size(40, 30);
    CurveRaster raster;
    // Few lines at a time, so that a pixel missed or too many shows.
    for (int trial = 0; trial < 200; ++trial) {
        Polylines lines;
        for (int line = 0; line < 2; ++line) {
            lines.startLine();
            double x = across(random);
            double y = up(random);
            lines.append(at(x, y));
            for (int i = 0; i < 3; ++i) {
                // Upright, level or slanted.
                const int next = kind(random) % 3;
                x = next == 1 ? x : across(random);
                y = next == 2 ? y : up(random);
                lines.append(at(x, y));
            }
        }
        QVERIFY(raster.begin(size));
        raster.draw(lines, origin, pen);
        QVERIFY2(raster.image() == plainlyDrawn(lines, size, origin, pen), qPrintable(QString::number(trial)));
    }
}

QTEST_APPLESS_MAIN(CurveRasterTest)
#include "curve_raster_test.moc"
