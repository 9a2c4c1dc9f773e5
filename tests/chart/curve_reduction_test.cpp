/*
 * Checks how a curve is thinned to what its pixel columns can show: of each run of consecutive
 * points in one visible column the first, lowest, highest and last stay, in their own order. A
 * table gives the exact output for small inputs. The larger tests use seeded random data and
 * compare the shortcut for ascending x with the general way, or the points kept with column spans
 * gathered separately from the input. The flag before the output argument chooses the shortcut,
 * and the tests set it only for finite x values that never fall.
 */
#include "chart/curve_reduction.h"

#include "polyline_lists.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

using chart::AxisMapping;
using chart::Polylines;

using Values = std::vector<double>;
Q_DECLARE_METATYPE(Values)

class CurveReductionTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatThePixelsNeed_data();
    void keepsWhatThePixelsNeed();
    void ascendingShortcutMatchesTheGeneralWay_data();
    void ascendingShortcutMatchesTheGeneralWay();
    void manyPointsShrinkToFourPerColumnKeepingTheirSpan();
    void logAxisShortcutMatchesTheGeneralWay_data();
    void logAxisShortcutMatchesTheGeneralWay();
};

void CurveReductionTest::keepsWhatThePixelsNeed_data()
{
    QTest::addColumn<Values>("xs");
    QTest::addColumn<Values>("ys");
    QTest::addColumn<Lines>("lines");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The mapping in this test leaves values as they are, so x is already a pixel position and all
    // five points lie in column 0. First, lowest, highest and last stay; only (0.4, 3) goes.
    QTest::newRow("one column, low before high")
        << Values{0.1, 0.2, 0.3, 0.4, 0.5} << Values{5, 1, 9, 3, 4}
        << Lines{{{0.1, 5}, {0.2, 1}, {0.3, 9}, {0.5, 4}}};
    QTest::newRow("one column, high before low")
        << Values{0.1, 0.2, 0.3, 0.4, 0.5} << Values{5, 9, 1, 3, 4}
        << Lines{{{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.5, 4}}};
    QTest::newRow("first is the lowest, not repeated")
        << Values{0.1, 0.2, 0.3} << Values{1, 9, 3} << Lines{{{0.1, 1}, {0.2, 9}, {0.3, 3}}};
    QTest::newRow("last is the highest, not repeated")
        << Values{0.1, 0.2, 0.3} << Values{4, 1, 9} << Lines{{{0.1, 4}, {0.2, 1}, {0.3, 9}}};
    QTest::newRow("one point per column kept as is")
        << Values{0.5, 1.5, 2.5} << Values{1, 3, 2} << Lines{{{0.5, 1}, {1.5, 3}, {2.5, 2}}};
    QTest::newRow("insertion order, not x order")
        << Values{2.5, 0.5, 1.5} << Values{1, 3, 2} << Lines{{{2.5, 1}, {0.5, 3}, {1.5, 2}}};
    // Groups are runs of consecutive points, not all points of a column: joining 0.3 and 0.4 to
    // the first two would lose the line's way back from 1.5.
    QTest::newRow("a column left and entered again is a new group")
        << Values{0.1, 0.2, 1.5, 0.3, 0.4} << Values{1, 2, 3, 4, 5}
        << Lines{{{0.1, 1}, {0.2, 2}, {1.5, 3}, {0.3, 4}, {0.4, 5}}};
    QTest::newRow("not-a-number x breaks the line")
        << Values{0.5, 1.5, nan, 3.5, 4.5} << Values{1, 2, 3, 4, 5}
        << Lines{{{0.5, 1}, {1.5, 2}}, {{3.5, 4}, {4.5, 5}}};
    // The point before the break stays as a line of its own, although a single point has no
    // segment.
    QTest::newRow("infinite y breaks the line")
        << Values{0.5, 1.5, 2.5, 3.5} << Values{1, inf, 3, 4} << Lines{{{0.5, 1}}, {{2.5, 3}, {3.5, 4}}};
    QTest::newRow("nothing finite") << Values{nan, inf} << Values{1, 2} << Lines{};
    // The visible columns are -10 ... 100.
    QTest::newRow("right of the view is one column, its ends kept")
        << Values{0.5, 1e15, 200, 3e15, 150, 1.5} << Values{1, 7, 2, 8, 5, 3}
        << Lines{{{0.5, 1}, {1e15, 7}, {150, 5}, {1.5, 3}}};
    // Outside the view the lowest and highest are not kept: y 1 and 9 go, and only the first and
    // last point remain for the lines that enter or leave.
    QTest::newRow("left of the view is one column, its ends kept")
        << Values{-50, -40, -30, -20, -11, 0.5} << Values{5, 1, 9, 3, 4, 6}
        << Lines{{{-50, 5}, {-11, 4}, {0.5, 6}}};
    // The segment crossing the view runs from the last point on one side to the first on the
    // other. Moving or dropping either would change its slope on screen.
    QTest::newRow("crossing the whole view keeps both ends")
        << Values{-1e6, -2e6, 2e6, 1e6} << Values{1, 2, 3, 4}
        << Lines{{{-1e6, 1}, {-2e6, 2}, {2e6, 3}, {1e6, 4}}};
    // These values are sorted, so the shortcut is tried on them too. Nothing can go: column 0
    // holds its first point, its highest, and its last, which is also its lowest.
    QTest::newRow("ascending through the view")
        << Values{-30, -20, 0.2, 0.4, 0.6, 1.5, 120, 130} << Values{1, 2, 3, 9, 1, 4, 5, 6}
        << Lines{{{-30, 1}, {-20, 2}, {0.2, 3}, {0.4, 9}, {0.6, 1}, {1.5, 4}, {120, 5}, {130, 6}}};
}

void CurveReductionTest::keepsWhatThePixelsNeed()
{
    QFETCH(Values, xs);
    QFETCH(Values, ys);
    QFETCH(Lines, lines);
    Polylines out;
    // The limits -10 and 100 are pixel positions, not graph values; with this mapping the two are
    // the same.
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), AxisMapping(1.0, 0.0),
                                AxisMapping(1.0, 0.0), -10.0, 100.0, false, out);
    QCOMPARE(linesOf(out), lines);

    const bool finite = std::all_of(xs.begin(), xs.end(), [](double v) { return std::isfinite(v); })
                        && std::all_of(ys.begin(), ys.end(), [](double v) { return std::isfinite(v); });
    // The check for finite values has to come first. Comparisons with not-a-number are false, so
    // std::is_sorted would accept 0.5, 1.5, nan, 3.5, 4.5.
    if (finite && std::is_sorted(xs.begin(), xs.end())) {
        Polylines ascending;
        chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), AxisMapping(1.0, 0.0),
                                    AxisMapping(1.0, 0.0), -10.0, 100.0, true, ascending);
        QCOMPARE(linesOf(ascending), lines);
    }
}

void CurveReductionTest::ascendingShortcutMatchesTheGeneralWay_data()
{
    QTest::addColumn<double>("viewLo");
    QTest::addColumn<double>("viewHi");
    QTest::addColumn<bool>("bursts");
    // The data run over 0 ... 100 (bursts: about 0 ... 130) and the view's
    // 500 columns sit at 20.5 ... 520.5.
    for (const bool bursts : {false, true}) {
        const char* spacing = bursts ? ", in bursts" : "";
        QTest::addRow("full view%s", spacing) << 0.0 << 100.0 << bursts;
        QTest::addRow("zoomed into the middle%s", spacing) << 40.0 << 41.0 << bursts;
        // The view's 0.01 spread over 500 columns makes 0.00002 a column, so without bursts even
        // the smallest step of 0.0025 between different x values skips 125 columns.
        QTest::addRow("zoomed beyond the points' spacing%s", spacing) << 50.0 << 50.01 << bursts;
        QTest::addRow("view left of the data%s", spacing) << -50.0 << -10.0 << bursts;
        QTest::addRow("view right of the data%s", spacing) << 150.0 << 200.0 << bursts;
        QTest::addRow("view wider than the data%s", spacing) << -100.0 << 300.0 << bursts;
    }
}

// Each column is looked for where the last one's width puts it: spacing that
// changes from column to column, runs of equal x and long empty stretches
// must find the same columns as looking at every point. The same values
// read inside a sweep's points, three doubles apart, give the same lines.
void CurveReductionTest::ascendingShortcutMatchesTheGeneralWay()
{
    QFETCH(double, viewLo);
    QFETCH(double, viewHi);
    QFETCH(bool, bursts);
    // A fixed seed gives the same data on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> gap(0, 3); // repeated x values too
    std::uniform_int_distribution<int> level(0, 40); // ties in y too
    Values xs, ys;
    double x = 0.0;
    for (int i = 0; i < 20000; ++i) {
        // Bursts: a thousand points in a fraction of a column, then a few far apart.
        x += bursts ? (i % 1100 < 1000 ? 0.00001 * gap(random) : 0.1 * gap(random)) : gap(random) * 0.0025;
        xs.push_back(x);
        ys.push_back(1.0 + level(random) * 0.25);
    }
    const AxisMapping xMapping = AxisMapping::fromPoints(viewLo, 20.5, viewHi, 520.5);
    // Level 40 gives 1 + 40 * 0.25 = 11, so the data just fill this axis. Pixel rows fall as y
    // grows, so the highest value has the smallest row.
    const AxisMapping yMapping = AxisMapping::fromPoints(1.0, 400.0, 11.0, 10.0);
    Polylines general, ascending, strided;
    // The pixel limits reach three columns past the mapped view on each side, 17.5 against 20.5
    // and 523.5 against 520.5.
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, 17.5, 523.5, false, general);
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, 17.5, 523.5, true, ascending);
    // Two empty results would be equal too, so the comparison needs some output to mean anything.
    QVERIFY(general.pointCount() > 1);
    QVERIFY(linesOf(ascending) == linesOf(general));

    Values points;
    // Each record is x, a filler, y, so y starts two doubles in and both strides are 3. The filler
    // -1 occurs in neither xs nor ys, so reading it by mistake would change the lines.
    for (std::size_t i = 0; i < xs.size(); ++i)
        points.insert(points.end(), {xs[i], -1.0, ys[i]});
    chart::reduceToPixelColumns({points.data(), 3}, {points.data() + 2, 3}, xs.size(), xMapping, yMapping, 17.5,
                                523.5, true, strided);
    QVERIFY(linesOf(strided) == linesOf(general));
}

void CurveReductionTest::manyPointsShrinkToFourPerColumnKeepingTheirSpan()
{
    // 100,000 points over 500 columns, mapped like a chart would (x grows to
    // the right, y falls upwards).
    const AxisMapping xMapping = AxisMapping::fromPoints(0.0, 20.0, 1000.0, 520.0);
    const AxisMapping yMapping = AxisMapping::fromPoints(1.0, 400.0, 20.0, 10.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> vswr(1.0, 20.0);
    Values xs, ys;
    // The smallest and largest pixel row of each column, taken from every input point without the
    // reduction: what the result is measured against.
    std::map<long, std::pair<double, double>> spans;
    for (int i = 0; i < 100000; ++i) {
        xs.push_back(i * 0.01);
        ys.push_back(vswr(random));
        const double px = xMapping.toPixel(xs.back());
        const double py = yMapping.toPixel(ys.back());
        // For a new column both bounds start at this point; for a known one try_emplace changes
        // nothing and `fresh` is false, so the bounds are widened below.
        auto [it, fresh] = spans.try_emplace(static_cast<long>(std::floor(px)), py, py);
        if (!fresh) {
            it->second.first = std::min(it->second.first, py);
            it->second.second = std::max(it->second.second, py);
        }
    }
    Polylines out;
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, 0.0, 1000.0, true, out);

    // A failed check leaves the test, so line(0) below is not read unless there is a line.
    QCOMPARE(out.lineCount(), std::size_t(1));
    // A step of 0.01 in x is 0.005 pixels, so about 200 points share a column, and 100,000 points
    // may leave no more than about 2,000.
    QVERIFY(out.pointCount() <= 4 * spans.size());
    std::map<long, std::pair<double, double>> kept;
    for (std::size_t i = 0; i < out.pointCount(); ++i) {
        const QPointF& p = out.line(0)[i];
        auto [it, fresh] = kept.try_emplace(static_cast<long>(std::floor(p.x())), p.y(), p.y());
        if (!fresh) {
            it->second.first = std::min(it->second.first, p.y());
            it->second.second = std::max(it->second.second, p.y());
        }
    }
    // The doubles must match exactly: points kept have to carry the very positions toPixel gives,
    // not rounded or column-centred ones.
    QVERIFY(kept == spans);
}

void CurveReductionTest::logAxisShortcutMatchesTheGeneralWay_data()
{
    QTest::addColumn<double>("viewLo");
    QTest::addColumn<double>("viewHi");
    QTest::addColumn<double>("firstX");
    // The data run over 0.1 ... 10,000, evenly in MHz as a sweep does, so
    // that the low decades hold few points and the top one most.
    QTest::newRow("full view") << 0.1 << 10000.0 << 0.1;
    QTest::newRow("zoomed into one decade") << 10.0 << 100.0 << 0.1;
    // The sweep's step is about 0.2, while a column here is about 0.001 wide, so neighbouring
    // points lie some 200 columns apart.
    QTest::newRow("zoomed beyond the points' spacing") << 5000.0 << 5000.5 << 0.1;
    QTest::newRow("sweep from 0 MHz") << 0.1 << 10000.0 << 0.0;
    // The first 15 points lie below 0 and the next at about 0.001, so the curve starts inside the
    // data.
    QTest::newRow("sweep from below 0") << 1.0 << 10000.0 << -3.0;
}

void CurveReductionTest::logAxisShortcutMatchesTheGeneralWay()
{
    QFETCH(double, viewLo);
    QFETCH(double, viewHi);
    QFETCH(double, firstX);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(0, 40);
    Values xs, ys;
    const int count = 50000;
    for (int i = 0; i < count; ++i) {
        xs.push_back(firstX + (10000.0 - firstX) * i / (count - 1));
        ys.push_back(1.0 + level(random) * 0.25);
    }
    // In the full view five decades share 500 columns, 100 each. From 0.1 the lowest decade holds
    // 5 points, the top one about 45,000, so a column's number of points says little about the
    // next one's.
    const AxisMapping xMapping = AxisMapping::fromPoints(viewLo, 20.5, viewHi, 520.5, chart::AxisScale::Log);
    const AxisMapping yMapping = AxisMapping::fromPoints(1.0, 400.0, 20.0, 10.0, chart::AxisScale::Log);
    Polylines general, ascending;
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, 17.5, 523.5, false, general);
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, 17.5, 523.5, true, ascending);
    // Points at or below 0 have no place on a log axis. They all come first in the sweep, so
    // leaving them out must not split the rest.
    QCOMPARE(general.lineCount(), std::size_t(1));
    QVERIFY(general.pointCount() > 1);
    QVERIFY(linesOf(ascending) == linesOf(general));
    // Every point kept lies where the log axis puts it, none at or below 0.
    for (std::size_t i = 0; i < ascending.pointCount(); ++i) {
        const QPointF& p = ascending.line(0)[i];
        // The logarithm of 0 or of a negative number is not finite, so such a point would show
        // here.
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        QVERIFY(xMapping.toGraph(p.x()) > 0.0);
    }
    // The view's columns hold what a reduction of the points shown there
    // keeps: the lowest and highest of each column.
    std::map<long, std::pair<double, double>> spans;
    for (int i = 0; i < count; ++i) {
        const double px = xMapping.toPixel(xs[std::size_t(i)]);
        // The negated form also skips a px that is not-a-number, which must not reach the cast to
        // long.
        if (!(px >= 17.5 && px < 523.5))
            continue;
        const double py = yMapping.toPixel(ys[std::size_t(i)]);
        auto [it, fresh] = spans.try_emplace(static_cast<long>(std::floor(px)), py, py);
        if (!fresh)
            it->second = {std::min(it->second.first, py), std::max(it->second.second, py)};
    }
    std::map<long, std::pair<double, double>> kept;
    for (std::size_t i = 0; i < ascending.pointCount(); ++i) {
        const QPointF& p = ascending.line(0)[i];
        // Points kept outside the view are only the ends of their run, not its lowest and highest,
        // so they are left out on both sides of the comparison.
        if (!(p.x() >= 17.5 && p.x() < 523.5))
            continue;
        auto [it, fresh] = kept.try_emplace(static_cast<long>(std::floor(p.x())), p.y(), p.y());
        if (!fresh)
            it->second = {std::min(it->second.first, p.y()), std::max(it->second.second, p.y())};
    }
    QVERIFY(kept == spans);
}

QTEST_APPLESS_MAIN(CurveReductionTest)
#include "curve_reduction_test.moc"
