/*
 * Paints the same set of curves twice, once without helper threads and once with some, and demands
 * identical images. Both charts come from one builder that differs in nothing but the helper
 * count. Each is optionally zoomed, then painted, and afterwards asked whether the painting was
 * complete. A search for the colour of each curve guards against two pictures that agree because
 * something is missing from both.
 */
#include "shown_chart.h"

#include <QtTest>

#include <cmath>
#include <random>

using chart::ChartKind;
using chart::TChart;
using chart::TLineSeries;

// Lets the enum be a column of the test's data table.
Q_DECLARE_METATYPE(chart::ChartKind)

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCurves = 12;
constexpr int kPoints = 4000;

// Many dense, noisy curves crossing each other: pens of every width, dashed
// ones, emphasised stretches, hidden curves between shown ones.
std::unique_ptr<TChart> chartOfManyCurves(ChartKind kind, int helpers)
{
    auto chart = makeShownChart(QSize(700, 560));
    // The caller checks for null before it uses the chart.
    if (!chart)
        return nullptr;
    chart->setCurveReductionHelpers(helpers);
    chart->setKind(kind);
    // Seeded anew on each call, so the two charts compared get exactly the same noise.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.004);
    for (int c = 0; c < kCurves; ++c) {
        // Hues lie 360 / 12 = 30 degrees apart, so each curve has a colour of its own that the
        // test can look for.
        const QColor color = QColor::fromHsv(c * 360 / kCurves, 255, 200);
        TLineSeries* series = addSeries(*chart, color, {});
        series->LinePen.setWidth(1 + c % 4);
        if (c % 3 == 1)
            series->LinePen.setStyle(Qt::DashLine);
        for (int i = 0; i < kPoints; ++i) {
            const double t = double(i) / kPoints;
            if (kind == ChartKind::Smith) {
                const double radius = 0.2 + 0.7 * t + noise(random);
                // Three full turns while the radius grows from 0.2 to 0.9, shifted by 0.4 radians
                // per curve so that the spirals do not coincide.
                const double angle = 6 * kPi * t + c * 0.4;
                series->AddXY(radius * std::cos(angle), radius * std::sin(angle));
            } else {
                series->AddXY(100.0 * t, 10.0 + 8.0 * std::sin(10 * t + c) + 200.0 * noise(random));
            }
        }
        // Even curves get two stretches, at point indices 800 to 1333 and 2000 to 2400.
        if (c % 2 == 0)
            series->setEmphasis({{std::size_t(kPoints / 5), std::size_t(kPoints / 3)},
                                 {std::size_t(kPoints / 2), std::size_t(kPoints / 2 + 400)}});
        // Hides curves 2, 6 and 10, which lie between visible ones, so skipping a curve must not
        // shift the order of the others.
        series->setVisible(c % 4 != 2);
    }
    return chart;
}

} // namespace

// The curves reduced on helper threads give the picture of one thread, pixel
// for pixel.
class CurveThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void helpersDrawTheSamePicture_data();
    void helpersDrawTheSamePicture();
};

void CurveThreadsTest::helpersDrawTheSamePicture_data()
{
    QTest::addColumn<ChartKind>("kind");
    QTest::addColumn<int>("helpers");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("Smith, one helper") << ChartKind::Smith << 1 << false;
    QTest::newRow("Smith, three helpers") << ChartKind::Smith << 3 << false;
    QTest::newRow("Smith, zoomed in, curves running off the edges") << ChartKind::Smith << 3 << true;
    QTest::newRow("Cartesian, one helper") << ChartKind::Cartesian << 1 << false;
    QTest::newRow("Cartesian, zoomed in") << ChartKind::Cartesian << 3 << true;
}

void CurveThreadsTest::helpersDrawTheSamePicture()
{
    QFETCH(ChartKind, kind);
    QFETCH(int, helpers);
    QFETCH(bool, zoomed);
    const auto alone = chartOfManyCurves(kind, 0);
    const auto helped = chartOfManyCurves(kind, helpers);
    QVERIFY(alone && helped);
    for (TChart* chart : {alone.get(), helped.get()}) {
        if (zoomed) {
            const chart::Interval x = chart->fullViewX();
            const chart::Interval y = chart->fullViewY();
            // Takes the part from 30 to 60 percent across and 40 to 70 percent up, so curves leave
            // the picture on its sides.
            chart->zoomTo({x.lo + 0.3 * (x.hi - x.lo), x.lo + 0.6 * (x.hi - x.lo)},
                          {y.lo + 0.4 * (y.hi - y.lo), y.lo + 0.7 * (y.hi - y.lo)});
        }
    }
    const QImage expected = pictureOf(*alone);
    const QImage picture = pictureOf(*helped);
    // Asked after both pictures are made, since an incomplete painting would make the comparison
    // worthless.
    QVERIFY(alone->paintedWhole() && helped->paintedWhole());
    // Something of every visible curve shows, so that a part lost or drawn
    // twice would change the picture.
    for (int c = 0; c < kCurves; ++c) {
        const QRgb color = alone->Series(c)->LinePen.color().rgb();
        bool shows = false;
        for (int y = 0; y < expected.height() && !shows; ++y)
            for (int x = 0; x < expected.width() && !shows; ++x)
                shows = expected.pixel(x, y) == color;
        // Works both ways: a visible curve must show its pure colour somewhere, and a hidden one
        // must not.
        QCOMPARE(shows, alone->Series(c)->isVisible());
    }
    QVERIFY(picture == expected);
}

QTEST_MAIN(CurveThreadsTest)
#include "curve_threads_test.moc"
