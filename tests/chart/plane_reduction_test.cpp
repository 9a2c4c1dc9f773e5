#include "chart/curve_raster.h"
#include "chart/plane_reduction.h"
#include "chart/polyline_clip.h"

#include "polyline_lists.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using chart::AxisMapping;
using chart::CoveredPixels;
using chart::Polylines;

using Values = std::vector<double>;
Q_DECLARE_METATYPE(Values)

namespace {

// Pixels are data units here, the clip 0 ... 100 both ways.
const QRectF kClip(0, 0, 100, 100);

Lines reduced(const Values& xs, const Values& ys)
{
    Polylines out;
    CoveredPixels covered;
    chart::reduceToCoveredPixels(xs.data(), ys.data(), xs.size(), AxisMapping(1.0, 0.0), AxisMapping(1.0, 0.0),
                                 kClip, covered, out);
    return linesOf(out);
}

QImage drawn(const Polylines& lines, const QRectF& clip)
{
    Polylines clipped;
    chart::clipPolylines(lines, clip, clipped);
    chart::CurveRaster raster;
    raster.begin(QSize(500, 500));
    raster.draw(clipped, QPoint(0, 0), QPen(Qt::red, 2));
    return raster.image();
}

} // namespace

class PlaneReductionTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatThePictureNeeds_data();
    void keepsWhatThePictureNeeds();
    void aDenseNoisySweepDrawsAsTheFullOne_data();
    void aDenseNoisySweepDrawsAsTheFullOne();
};

void PlaneReductionTest::keepsWhatThePictureNeeds_data()
{
    QTest::addColumn<Values>("xs");
    QTest::addColumn<Values>("ys");
    QTest::addColumn<Lines>("lines");
    const double nan = std::nan("");
    QTest::newRow("sparse points all kept, in their order")
        << Values{10, 50, 20, 80} << Values{10, 60, 90, 30} << Lines{{{10, 10}, {50, 60}, {20, 90}, {80, 30}}};
    QTest::newRow("back on a covered pixel close by: left out")
        << Values{10, 11, 10.2, 12} << Values{10, 10, 10.1, 10} << Lines{{{10, 10}, {11, 10}, {12, 10}}};
    QTest::newRow("back on a covered pixel from afar: kept")
        << Values{10, 30, 10.2} << Values{10, 10, 10.1} << Lines{{{10, 10}, {30, 10}, {10.2, 10.1}}};
    QTest::newRow("a new pixel close by: kept")
        << Values{10, 11, 12} << Values{10, 11, 12} << Lines{{{10, 10}, {11, 11}, {12, 12}}};
    QTest::newRow("a run beyond one edge keeps its ends")
        << Values{50, 120, 300, 150, 110, 50} << Values{50, 10, 70, 40, 90, 50}
        << Lines{{{50, 50}, {120, 10}, {110, 90}, {50, 50}}};
    QTest::newRow("one run while above all along, past both corners")
        << Values{50, -20, -30, 50, 130, 120} << Values{50, -10, -40, -30, -30, 50}
        << Lines{{{50, 50}, {-20, -10}, {130, -30}, {120, 50}}};
    QTest::newRow("from beyond one edge to beyond another: the line between may cross the view")
        << Values{50, -20, 50, 50} << Values{50, 50, -20, 50} << Lines{{{50, 50}, {-20, 50}, {50, -20}, {50, 50}}};
    QTest::newRow("not a number breaks the line")
        << Values{10, 20, nan, 30, 40} << Values{10, 20, 30, 30, 40}
        << Lines{{{10, 10}, {20, 20}}, {{30, 30}, {40, 40}}};
    QTest::newRow("a break closes a run beyond an edge")
        << Values{50, 120, 130, nan, 60} << Values{50, 50, 60, 0, 60}
        << Lines{{{50, 50}, {120, 50}, {130, 60}}, {{60, 60}}};
    QTest::newRow("infinite ends a line as well")
        << Values{10, qInf(), 20} << Values{10, 10, 20} << Lines{{{10, 10}}, {{20, 20}}};
}

void PlaneReductionTest::keepsWhatThePictureNeeds()
{
    QFETCH(Values, xs);
    QFETCH(Values, ys);
    QFETCH(Lines, lines);
    QCOMPARE(reduced(xs, ys), lines);
}

void PlaneReductionTest::aDenseNoisySweepDrawsAsTheFullOne_data()
{
    QTest::addColumn<double>("noise");
    QTest::addColumn<double>("viewLo");
    QTest::addColumn<double>("viewHi");
    // Noise in units of the reflection coefficient; the full view is a
    // radius of 225 pixels, so 0.003 scatters the points by most of a pixel.
    QTest::newRow("clean sweep, whole plane") << 0.0 << -1.0 << 1.0;
    QTest::newRow("slightly noisy sweep") << 0.0003 << -1.0 << 1.0;
    QTest::newRow("noisy sweep") << 0.003 << -1.0 << 1.0;
    QTest::newRow("noisy sweep, zoomed in on a part") << 0.003 << -0.2 << 0.3;
}

void PlaneReductionTest::aDenseNoisySweepDrawsAsTheFullOne()
{
    QFETCH(double, noise);
    QFETCH(double, viewLo);
    QFETCH(double, viewHi);
    std::mt19937 random(3);
    std::normal_distribution<double> scatter(0.0, noise);
    Values xs, ys;
    for (int i = 0; i < 100000; ++i) {
        // An antenna resonant at 7 MHz swept over 1.8 ... 30 MHz.
        const double f = 1.8 + 28.2 * i / 99999.0;
        const std::complex<double> z(20.0 + 40.0 * f / 7.0, 300.0 * (f / 7.0 - 7.0 / f));
        const std::complex<double> g = (z - 50.0) / (z + 50.0);
        xs.push_back(g.real() + (noise > 0 ? scatter(random) : 0.0));
        ys.push_back(g.imag() + (noise > 0 ? scatter(random) : 0.0));
    }
    const AxisMapping x = AxisMapping::fromPoints(viewLo, 25, viewHi, 475);
    const AxisMapping y = AxisMapping::fromPoints(viewLo, 475, viewHi, 25);
    const QRectF clip(-3, -3, 506, 506);
    Polylines all;
    all.startLine();
    for (std::size_t i = 0; i < xs.size(); ++i)
        all.append(QPointF(x.toPixel(xs[i]), y.toPixel(ys[i])));
    Polylines kept;
    CoveredPixels covered;
    chart::reduceToCoveredPixels(xs.data(), ys.data(), xs.size(), x, y, clip, covered, kept);

    const QImage full = drawn(all, clip);
    const QImage reduced = drawn(kept, clip);
    int painted = 0;
    int differing = 0;
    for (int row = 0; row < full.height(); ++row) {
        for (int column = 0; column < full.width(); ++column) {
            const bool inFull = qAlpha(full.pixel(column, row)) != 0;
            painted += inFull;
            differing += inFull != (qAlpha(reduced.pixel(column, row)) != 0);
        }
    }
    QVERIFY(painted > 1000);
    QVERIFY2(differing * 200 <= painted, qPrintable(QString("%1 of %2 pixels differ").arg(differing).arg(painted)));
    // About a point per pixel drawn: far fewer than the sweep's.
    QVERIFY2(kept.pointCount() <= static_cast<std::size_t>(painted), qPrintable(QString::number(kept.pointCount())));
}

QTEST_MAIN(PlaneReductionTest)
#include "plane_reduction_test.moc"
