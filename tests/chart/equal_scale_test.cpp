/*
 * Checks withEqualScale, which takes a wanted view and a box in pixels and returns a view with the
 * same units per pixel on both axes. The coarser axis sets the scale and the other is widened
 * about its centre, so nothing wanted is cut off. A least number of units per pixel can widen
 * both, and the result must stay finite and non-empty.
 */
#include "chart/equal_scale.h"

#include <QtTest>

#include <cmath>
#include <limits>

using chart::Interval;
using chart::PlaneView;

Q_DECLARE_METATYPE(PlaneView)

class EqualScaleTest : public QObject {
    Q_OBJECT
private slots:
    void widensOneWayAboutTheCentre_data();
    void widensOneWayAboutTheCentre();
};

void EqualScaleTest::widensOneWayAboutTheCentre_data()
{
    QTest::addColumn<PlaneView>("wanted");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<double>("minUnitsPerPixel");
    QTest::addColumn<PlaneView>("shown");
    const double largest = std::numeric_limits<double>::max();
    // Across, 2 / 400 = 0.005 units per pixel; up, 2 / 200 = 0.01. The larger wins, so the width
    // becomes 400 * 0.01 = 4, centred on 0.
    QTest::newRow("square view, wide box: widens across")
        << PlaneView{{-1, 1}, {-1, 1}} << QSizeF(400, 200) << 0.0 << PlaneView{{-2, 2}, {-1, 1}};
    QTest::newRow("square view, tall box: widens up")
        << PlaneView{{-1, 1}, {-1, 1}} << QSizeF(100, 300) << 0.0 << PlaneView{{-1, 1}, {-3, 3}};
    QTest::newRow("already equal: unchanged")
        << PlaneView{{0, 4}, {10, 12}} << QSizeF(400, 200) << 0.0 << PlaneView{{0, 4}, {10, 12}};
    // The height grows from 0.1 to 0.4 about -0.2, giving -0.4 to 0.
    QTest::newRow("wide selection on a square box: widens up about its centre")
        << PlaneView{{0.5, 0.9}, {-0.25, -0.15}} << QSizeF(300, 300) << 0.0 << PlaneView{{0.5, 0.9}, {-0.4, 0}};
    // The view asks for 1e-14 / 100 = 1e-16 units per pixel, below the least of 1e-12. Both sides
    // become 100 * 1e-12 = 1e-10 long.
    QTest::newRow("finer than the least: widened both ways")
        << PlaneView{{1, 1 + 1e-14}, {0, 1e-14}} << QSizeF(100, 100) << 1e-12
        << PlaneView{{1 + 0.5e-14 - 0.5e-10, 1 + 0.5e-14 + 0.5e-10}, {0.5e-14 - 0.5e-10, 0.5e-14 + 0.5e-10}};
    // Here hi - lo overflows a double, and the height would have to be four times as large, so it
    // stops at the largest finite value.
    QTest::newRow("the whole double range stays finite")
        << PlaneView{{-largest, largest}, {-1, 1}} << QSizeF(100, 400) << 0.0
        << PlaneView{{-largest, largest}, {-largest, largest}};
}

void EqualScaleTest::widensOneWayAboutTheCentre()
{
    QFETCH(PlaneView, wanted);
    QFETCH(QSizeF, box);
    QFETCH(double, minUnitsPerPixel);
    QFETCH(PlaneView, shown);
    const PlaneView result = chart::withEqualScale(wanted, box.width(), box.height(), minUnitsPerPixel);
    // The tolerance is absolute for values up to 1 and relative above, so it suits both the tiny
    // and the huge rows.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    QVERIFY2(near(result.x.lo, shown.x.lo) && near(result.x.hi, shown.x.hi),
             qPrintable(QString("%1 ... %2").arg(result.x.lo, 0, 'g', 17).arg(result.x.hi, 0, 'g', 17)));
    QVERIFY2(near(result.y.lo, shown.y.lo) && near(result.y.hi, shown.y.hi),
             qPrintable(QString("%1 ... %2").arg(result.y.lo, 0, 'g', 17).arg(result.y.hi, 0, 'g', 17)));
    QVERIFY(std::isfinite(result.x.lo) && std::isfinite(result.x.hi) && result.x.lo < result.x.hi);
    QVERIFY(std::isfinite(result.y.lo) && std::isfinite(result.y.hi) && result.y.lo < result.y.hi);
}

QTEST_APPLESS_MAIN(EqualScaleTest)
#include "equal_scale_test.moc"
