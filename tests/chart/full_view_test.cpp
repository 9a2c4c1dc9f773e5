/*
 * Pins the interval an axis shows at full view, given its data and the range set for it. The
 * values pass through one helper into an extent, which keeps their smallest and largest and skips
 * not-a-number. That extent goes with a range, and in one test a limit, to the function for linear
 * axes; log axes have their own function and their own table. Much of the tables is about input
 * that gives no usable interval by itself: none, a single value, infinite ends, or values too
 * large to widen by a fixed step.
 */
#include "chart/data_extent.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using chart::AxisRange;
using chart::DataExtent;
using chart::Interval;

using Values = std::vector<double>;
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(AxisRange)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

DataExtent extentOf(const Values& values)
{
    DataExtent extent;
    for (double value : values)
        extent.add(value);
    return extent;
}

} // namespace

class FullViewTest : public QObject {
    Q_OBJECT
private slots:
    void extentIgnoresNotANumber();
    void extentsMerge();
    void viewRules_data();
    void viewRules();
    void hugeValuesNeverGiveAnEmptyInterval_data();
    void hugeValuesNeverGiveAnEmptyInterval();
    void limitKeepsTheViewInside_data();
    void limitKeepsTheViewInside();
    void logViewRules_data();
    void logViewRules();
};

void FullViewTest::extentIgnoresNotANumber()
{
    // Not-a-number comes first on purpose: taken as the starting minimum it would stay there, as
    // comparisons with it are false.
    const DataExtent extent = extentOf({std::nan(""), 5.0, std::nan(""), -2.0, 7.0});
    QVERIFY(!extent.isEmpty());
    QCOMPARE(extent.min(), -2.0);
    QCOMPARE(extent.max(), 7.0);
    QVERIFY(extentOf({std::nan(""), std::nan("")}).isEmpty());
}

void FullViewTest::extentsMerge()
{
    DataExtent all = extentOf({3.0, 30.0});
    // Adding an empty extent must change nothing, whatever its unset ends hold.
    all.add(DataExtent());
    all.add(extentOf({1.0, 54.0}));
    QCOMPARE(all.min(), 1.0);
    QCOMPARE(all.max(), 54.0);
}

void FullViewTest::viewRules_data()
{
    QTest::addColumn<Values>("data");
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    const double nan = std::nan("");
    QTest::newRow("nothing at all") << Values{} << AxisRange{} << -1.0 << 1.0;
    QTest::newRow("only not-a-number") << Values{nan, nan} << AxisRange{} << -1.0 << 1.0;
    QTest::newRow("data alone, not rounded") << Values{1.8, 17.0, 30.0} << AxisRange{} << 1.8 << 30.0;
    QTest::newRow("not-a-number ignored") << Values{nan, 5.0, nan, 7.0} << AxisRange{} << 5.0 << 7.0;
    // A range gives its lower and upper end, then for each a flag whether it counts, and last
    // whether the view is centred on zero.
    QTest::newRow("range widens") << Values{3.0, 30.0} << AxisRange{1.0, 54.0, true, true} << 1.0 << 54.0;
    QTest::newRow("range never hides data") << Values{0.5, 25.0} << AxisRange{1.0, 20.0, true, true} << 0.5 << 25.0;
    QTest::newRow("unused ends ignored") << Values{5.0, 6.0} << AxisRange{1.0, 100.0, true, false} << 1.0 << 6.0;
    QTest::newRow("range alone") << Values{} << AxisRange{1.0, 20.0, true, true} << 1.0 << 20.0;
    QTest::newRow("swapped range") << Values{} << AxisRange{30.0, 1.8, true, true} << 1.8 << 30.0;
    // One value has no width, so the view takes one unit to each side: 14.2 - 1 and 14.2 + 1.
    QTest::newRow("single point") << Values{14.2} << AxisRange{} << 13.2 << 15.2;
    QTest::newRow("range 0 ... 0 with no data") << Values{} << AxisRange{0.0, 0.0, true, true} << -1.0 << 1.0;
    QTest::newRow("point equal to the range") << Values{7.0} << AxisRange{7.0, 7.0, true, true} << 6.0 << 8.0;
    // An infinite end is replaced by one two units from the finite end: 1 + 2 = 3 here, 5 - 2 = 3
    // in the next row.
    QTest::newRow("upper end infinite") << Values{1.0, kInf} << AxisRange{} << 1.0 << 3.0;
    QTest::newRow("lower end infinite") << Values{-kInf, 5.0} << AxisRange{} << 3.0 << 5.0;
    QTest::newRow("infinite range end") << Values{4.0} << AxisRange{0.0, kInf, false, true} << 4.0 << 6.0;
    // The extent knows only its two ends, both infinite here, so the 3 between them has no effect
    // and the fallback for no data applies.
    QTest::newRow("both ends infinite") << Values{-kInf, 3.0, kInf} << AxisRange{} << -1.0 << 1.0;
    QTest::newRow("only plus infinity") << Values{kInf, kInf} << AxisRange{} << -1.0 << 1.0;
    const AxisRange centred{0.0, 0.0, false, false, true};
    // The end farther from zero sets both sides: of 3 and 0.5 the 3 wins, giving -3 ... 3.
    QTest::newRow("centred: farther end below") << Values{-3.0, 0.5} << centred << -3.0 << 3.0;
    QTest::newRow("centred: farther end above") << Values{-0.25, 2.0} << centred << -2.0 << 2.0;
    QTest::newRow("centred: all above zero") << Values{1.0, 4.0} << centred << -4.0 << 4.0;
    QTest::newRow("centred: all zero") << Values{0.0, 0.0} << centred << -1.0 << 1.0;
    QTest::newRow("centred: nothing") << Values{} << centred << -1.0 << 1.0;
    QTest::newRow("centred: infinite end") << Values{-1.0, kInf} << centred << -1.0 << 1.0;
    // The order matters: the used end first widens -1 ... 1 to -1 ... 5, and only then is the
    // farther end mirrored to -5.
    QTest::newRow("centred: used end widens first") << Values{-1.0, 1.0}
                                                    << AxisRange{0.0, 5.0, false, true, true} << -5.0 << 5.0;
}

void FullViewTest::viewRules()
{
    QFETCH(Values, data);
    QFETCH(AxisRange, range);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const Interval view = chart::fullViewInterval(extentOf(data), range);
    QCOMPARE(view.lo, lo);
    QCOMPARE(view.hi, hi);
}

void FullViewTest::hugeValuesNeverGiveAnEmptyInterval_data()
{
    QTest::addColumn<Values>("data");
    // Next to 1e300 a step of 1 is lost in rounding, so widening by one unit would leave both ends
    // equal.
    QTest::newRow("single huge point") << Values{1e300};
    QTest::newRow("single huge negative point") << Values{-1e300};
    // Nothing finite lies above this value, so the interval can only gain its width downwards.
    QTest::newRow("largest double") << Values{kLargest};
    QTest::newRow("largest double and infinity") << Values{kLargest, kInf};
    QTest::newRow("lowest double and minus infinity") << Values{-kInf, -kLargest};
    // Both ends are finite, but their difference overflows to infinity, so code that relies on the
    // width would fail here.
    QTest::newRow("whole double range") << Values{-kLargest, kLargest};
}

void FullViewTest::hugeValuesNeverGiveAnEmptyInterval()
{
    QFETCH(Values, data);
    const Interval view = chart::fullViewInterval(extentOf(data), AxisRange{});
    QVERIFY(std::isfinite(view.lo));
    QVERIFY(std::isfinite(view.hi));
    QVERIFY(view.lo < view.hi);
    // Widening must not lose the data either: each finite value still has to lie in the view.
    for (double value : data) {
        if (std::isfinite(value))
            QVERIFY(view.lo <= value && value <= view.hi);
    }
}

void FullViewTest::limitKeepsTheViewInside_data()
{
    QTest::addColumn<Values>("data");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // Limit 0 ... 200, as for an impedance that runs off past an open end.
    QTest::newRow("data inside: as they are") << Values{48.0, 75.0} << 48.0 << 75.0;
    QTest::newRow("a pole above: cut at the limit") << Values{48.0, 75.0, 4950.0} << 48.0 << 200.0;
    QTest::newRow("both ways") << Values{-9000.0, 50.0, 1e6} << 0.0 << 200.0;
    // The infinite end becomes 50 + 2 = 52 as without a limit; it is not cut to 200.
    QTest::newRow("infinite end") << Values{50.0, kInf} << 50.0 << 52.0;
    // Data and limit do not overlap, so cutting would leave nothing to show, and the limit is not
    // applied.
    QTest::newRow("wholly above: shown whole") << Values{300.0, 400.0} << 300.0 << 400.0;
    // Cutting would leave 200 ... 200, an interval without width, so here too the limit is not
    // applied.
    QTest::newRow("touching the limit only at its end") << Values{200.0, 400.0} << 200.0 << 400.0;
    QTest::newRow("nothing at all") << Values{} << -1.0 << 1.0;
}

void FullViewTest::limitKeepsTheViewInside()
{
    QFETCH(Values, data);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const Interval view = chart::fullViewInterval(extentOf(data), AxisRange{}, Interval{0.0, 200.0});
    QCOMPARE(view.lo, lo);
    QCOMPARE(view.hi, hi);
    // An absent limit must give the same view as the call without that argument.
    const Interval unlimited = chart::fullViewInterval(extentOf(data), AxisRange{}, std::nullopt);
    QCOMPARE(unlimited.lo, chart::fullViewInterval(extentOf(data), AxisRange{}).lo);
    QCOMPARE(unlimited.hi, chart::fullViewInterval(extentOf(data), AxisRange{}).hi);
}

void FullViewTest::logViewRules_data()
{
    // Each row holds only values above 0, so these cases do not cover zero or negative data.
    QTest::addColumn<Values>("positive");
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("data alone, not rounded") << Values{1.8, 30.0} << AxisRange{} << 1.8 << 30.0;
    QTest::newRow("range widens") << Values{3.0, 30.0} << AxisRange{1.0, 54.0, true, true} << 1.0 << 54.0;
    // Zero has no place on a log axis, so the lower end comes from the data; the upper end of the
    // range still widens the view.
    QTest::newRow("a range end at 0 is left out") << Values{3.0, 30.0} << AxisRange{0.0, 54.0, true, true} << 3.0
                                                  << 54.0;
    QTest::newRow("VSWR axis 1 ... 20") << Values{1.2, 4.0} << AxisRange{1.0, 20.0, true, true} << 1.0 << 20.0;
    // On a log axis the room around a single value is a factor, not a step: 14.2 / 10 and 14.2 *
    // 10.
    QTest::newRow("one value: a decade each side") << Values{14.2} << AxisRange{} << 1.42 << 142.0;
    QTest::newRow("nothing at all") << Values{} << AxisRange{} << 0.1 << 10.0;
    // Neither end of the range is above 0, so the view is the same as with nothing given, a decade
    // each side of 1.
    QTest::newRow("nothing above 0") << Values{} << AxisRange{-5.0, 0.0, true, true} << 0.1 << 10.0;
}

void FullViewTest::logViewRules()
{
    QFETCH(Values, positive);
    QFETCH(AxisRange, range);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const Interval shown = chart::fullViewLogInterval(extentOf(positive), range);
    // The error is measured relative to the expected end, so 0.1 and 142 are held to the same
    // precision. The expected ends are all above 0, so the division is defined.
    QVERIFY2(std::abs(shown.lo / lo - 1.0) < 1e-12, qPrintable(QString::number(shown.lo, 'g', 17)));
    QVERIFY2(std::abs(shown.hi / hi - 1.0) < 1e-12, qPrintable(QString::number(shown.hi, 'g', 17)));
}

QTEST_APPLESS_MAIN(FullViewTest)
#include "full_view_test.moc"
