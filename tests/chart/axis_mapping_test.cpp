/*
 * Checks the conversion between axis values and image pixels, in both directions, on linear and
 * logarithmic axes. A slot ending in _data fills a table, and Qt Test runs the slot of the same
 * name without the suffix once per row, fetching the columns by name. Mappings are built from two
 * value and pixel pairs or straight from a scale and offset. The tests share no state, so their
 * order does not matter.
 */
#include "chart/axis_mapping.h"

#include <QtTest>

#include <cmath>
#include <limits>

using chart::AxisMapping;

class AxisMappingTest : public QObject {
    Q_OBJECT
private slots:
    void fromPointsMapsBothEnds_data();
    void fromPointsMapsBothEnds();
    void fromPointsStaysFiniteForDegenerateIntervals_data();
    void fromPointsStaysFiniteForDegenerateIntervals();
    void toImageRoundsHalfToEvenAndLimits_data();
    void toImageRoundsHalfToEvenAndLimits();
    void toGraphIsExactAndUnlimited();
    void logMappingPutsDecadesEvenlyApart();
    void logMappingHasNoPixelAtOrBelowZero();
    void movedByFollowsTheAxis();
};

void AxisMappingTest::fromPointsMapsBothEnds_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("pixelLo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("pixelHi");
    QTest::newRow("across") << 1.8 << 44.0 << 30.0 << 956.0;
    QTest::newRow("upwards, pixels decrease") << 1.0 << 500.0 << 20.0 << 10.0;
    QTest::newRow("negative values") << -1.0 << 10.0 << 1.0 << 20.0;
    // Here hi - lo overflows to infinity, and 1000 pixels divided by that would give a scale of 0.
    // The true scale, about 2.8e-306, still fits in a double.
    QTest::newRow("whole double range")
        << -std::numeric_limits<double>::max() << 0.0 << std::numeric_limits<double>::max() << 1000.0;
}

void AxisMappingTest::fromPointsMapsBothEnds()
{
    QFETCH(double, lo);
    QFETCH(double, pixelLo);
    QFETCH(double, hi);
    QFETCH(double, pixelHi);
    const AxisMapping mapping = AxisMapping::fromPoints(lo, pixelLo, hi, pixelHi);
    QVERIFY(std::isfinite(mapping.scale()));
    QVERIFY(mapping.scale() != 0.0);
    QCOMPARE(mapping.toImage(lo), static_cast<int>(pixelLo));
    QCOMPARE(mapping.toImage(hi), static_cast<int>(pixelHi));
    // Halving before adding keeps the midpoint finite for the whole double range. std::lround
    // takes halves away from zero, unlike toImage, so rows need a whole middle pixel, such as (500
    // + 10) / 2 = 255.
    QCOMPARE(mapping.toImage(lo / 2 + hi / 2), static_cast<int>(std::lround((pixelLo + pixelHi) / 2)));
}

void AxisMappingTest::fromPointsStaysFiniteForDegenerateIntervals_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // Dividing the 80 pixels by these widths would give infinity, NaN and 0 in turn, none of which
    // can serve as a scale.
    QTest::newRow("equal ends") << 5.0 << 5.0;
    QTest::newRow("not a number") << std::nan("") << 5.0;
    QTest::newRow("infinite end") << 0.0 << std::numeric_limits<double>::infinity();
}

void AxisMappingTest::fromPointsStaysFiniteForDegenerateIntervals()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    const AxisMapping mapping = AxisMapping::fromPoints(lo, 10.0, hi, 90.0);
    QVERIFY(std::isfinite(mapping.scale()));
    QVERIFY(mapping.scale() != 0.0);
    // A NaN lower end may carry through into the result; the other rows must not produce NaN.
    QVERIFY(!std::isnan(mapping.toGraph(50.0)) || std::isnan(lo));
}

void AxisMappingTest::toImageRoundsHalfToEvenAndLimits_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    const double inf = std::numeric_limits<double>::infinity();
    // Halves go to the even neighbour; std::lround would give 1 here and 3 for 2.5.
    QTest::newRow("0.5 to 0") << 1.0 << 0.0 << 0.5 << 0;
    QTest::newRow("1.5 to 2") << 1.0 << 0.0 << 1.5 << 2;
    QTest::newRow("2.5 to 2") << 1.0 << 0.0 << 2.5 << 2;
    QTest::newRow("-0.5 to 0") << 1.0 << 0.0 << -0.5 << 0;
    QTest::newRow("-1.5 to -2") << 1.0 << 0.0 << -1.5 << -2;
    QTest::newRow("-2.5 to -2") << 1.0 << 0.0 << -2.5 << -2;
    QTest::newRow("just below a half") << 1.0 << 0.0 << 2.4999999 << 2;
    QTest::newRow("just above a half") << 1.0 << 0.0 << 2.5000001 << 3;
    QTest::newRow("scale and offset applied") << 10.0 << 3.0 << 0.25 << 6; // 5.5 -> 6
    // Converting a double outside the range of int is undefined behaviour, so the pixel has to be
    // limited before the conversion.
    QTest::newRow("limit reached exactly") << 1.0 << 0.0 << 1e8 << 100000000;
    QTest::newRow("above the limit") << 1.0 << 0.0 << 1e8 + 0.5 << 100000000;
    QTest::newRow("far above the limit") << 1.0 << 0.0 << 1e300 << 100000000;
    QTest::newRow("far below the limit") << 1.0 << 0.0 << -1e300 << -100000000;
    QTest::newRow("half next to the limit, odd") << 1.0 << 0.0 << 99999998.5 << 99999998;
    QTest::newRow("plus infinity") << 1.0 << 0.0 << inf << 100000000;
    QTest::newRow("minus infinity") << 1.0 << 0.0 << -inf << -100000000;
    // The limit applies to the scaled pixel, not the value: infinity times -1 ends at the lower
    // limit.
    QTest::newRow("infinity on a falling axis") << -1.0 << 0.0 << inf << -100000000;
    QTest::newRow("not a number gives 0") << 1.0 << 5.0 << std::nan("") << 0;
}

void AxisMappingTest::toImageRoundsHalfToEvenAndLimits()
{
    QFETCH(double, scale);
    QFETCH(double, offset);
    QFETCH(double, value);
    QFETCH(int, pixel);
    QCOMPARE(AxisMapping(scale, offset).toImage(value), pixel);
}

void AxisMappingTest::toGraphIsExactAndUnlimited()
{
    const AxisMapping mapping(2.0, 3.0);
    QVERIFY(mapping.toGraph(7.5) == 2.25);
    QVERIFY(mapping.toGraph(3.0) == 0.0);
    // This pixel lies far beyond the 1e8 where toImage stops; toGraph must not limit it.
    QVERIFY(mapping.toGraph(1e12) == (1e12 - 3.0) / 2.0);
    const AxisMapping falling = AxisMapping::fromPoints(1.0, 500.0, 20.0, 10.0);
    QVERIFY(std::abs(falling.toGraph(500.0) - 1.0) < 1e-12);
    QVERIFY(std::abs(falling.toGraph(10.0) - 20.0) < 1e-12);
    // Pixel -100 is 110 pixels past the upper end, and 490 pixels cover 19 units, so the value is
    // about 24.27.
    QVERIFY(std::abs(falling.toGraph(-100.0) - (20.0 + 110.0 * 19.0 / 490.0)) < 1e-12);
}

void AxisMappingTest::logMappingPutsDecadesEvenlyApart()
{
    // 0.1 ... 10,000 MHz over 1000 pixels: 200 a decade.
    const AxisMapping log = AxisMapping::fromPoints(0.1, 0.0, 10000.0, 1000.0, chart::AxisScale::Log);
    QVERIFY(log.isLog());
    QVERIFY(std::abs(log.scale() - 200.0) < 1e-9);
    const double decades[] = {0.1, 1.0, 10.0, 100.0, 1000.0, 10000.0};
    for (int i = 0; i < 6; ++i) {
        QVERIFY(std::abs(log.toPixel(decades[i]) - 200.0 * i) < 1e-9);
        // The error is taken relative to the value, because near 10000 neighbouring doubles are
        // already more than 1e-12 apart.
        QVERIFY(std::abs(log.toGraph(200.0 * i) / decades[i] - 1.0) < 1e-12);
    }
    // Equal ratios, equal distances; the middle of the axis is 10 MHz.
    QVERIFY(std::abs((log.toPixel(6.0) - log.toPixel(3.0)) - (log.toPixel(20.0) - log.toPixel(10.0))) < 1e-9);
    QCOMPARE(log.toImage(10.0), 400);
    // Upwards on a log VSWR axis 1 ... 20.
    const AxisMapping up = AxisMapping::fromPoints(1.0, 500.0, 20.0, 10.0, chart::AxisScale::Log);
    QCOMPARE(up.toImage(1.0), 500);
    QCOMPARE(up.toImage(20.0), 10);
    QVERIFY(up.toPixel(2.0) < up.toPixel(1.5));
    // The same end points on a linear axis must compare unequal, so equality has to include the
    // kind of scale.
    QVERIFY(!(up == AxisMapping::fromPoints(1.0, 500.0, 20.0, 10.0)));
}

void AxisMappingTest::logMappingHasNoPixelAtOrBelowZero()
{
    const AxisMapping log = AxisMapping::fromPoints(1.0, 0.0, 100.0, 100.0, chart::AxisScale::Log);
    // The logarithm of 0 is minus infinity and that of a negative number is NaN; both reach the
    // caller unchanged in kind.
    QVERIFY(std::isinf(log.toPixel(0.0)));
    QVERIFY(std::isnan(log.toPixel(-5.0)));
    QVERIFY(!std::isfinite(log.toPixel(-0.0)));
    // Any pixel, however far left, is a value above 0.
    QVERIFY(log.toGraph(-1e4) > 0.0);
    // Two decades over 100 pixels make 50 pixels a decade, so pixel -50 is one decade below 1.
    QVERIFY(std::abs(log.toGraph(-50.0) / 0.1 - 1.0) < 1e-12);
}

void AxisMappingTest::movedByFollowsTheAxis()
{
    const AxisMapping linear = AxisMapping::fromPoints(0.0, 0.0, 100.0, 500.0);
    QCOMPARE(linear.movedBy(20.0, 50.0), 30.0);
    // At 5 pixels a unit, 100 pixels take away 20. QCOMPARE on doubles is relative, so against 0.0
    // only zero passes.
    QCOMPARE(linear.movedBy(20.0, -100.0), 0.0);
    const AxisMapping log = AxisMapping::fromPoints(1.0, 0.0, 1000.0, 300.0, chart::AxisScale::Log);
    // 100 pixels are a decade: a ratio of 10 whatever the value.
    QVERIFY(std::abs(log.movedBy(3.0, 100.0) / 30.0 - 1.0) < 1e-12);
    QVERIFY(std::abs(log.movedBy(3.0, -200.0) / 0.03 - 1.0) < 1e-12);
    QVERIFY(std::abs(log.movedBy(log.movedBy(7.0, 37.0), -37.0) / 7.0 - 1.0) < 1e-12);
}

QTEST_APPLESS_MAIN(AxisMappingTest)
#include "axis_mapping_test.moc"
