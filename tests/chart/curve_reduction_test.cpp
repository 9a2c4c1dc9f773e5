#include "chart/curve_reduction.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

using chart::AxisMapping;
using chart::Polylines;

using Values = std::vector<double>;
using Lines = std::vector<std::vector<QPointF>>;
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Lines)

namespace {

Lines linesOf(const Polylines& polylines)
{
    Lines lines;
    for (std::size_t i = 0; i < polylines.lineCount(); ++i)
        lines.emplace_back(polylines.line(i), polylines.line(i) + polylines.lineLength(i));
    return lines;
}

} // namespace

class CurveReductionTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatThePixelsNeed_data();
    void keepsWhatThePixelsNeed();
    void manyPointsShrinkToFourPerColumnKeepingTheirSpan();
};

void CurveReductionTest::keepsWhatThePixelsNeed_data()
{
    QTest::addColumn<Values>("xs");
    QTest::addColumn<Values>("ys");
    QTest::addColumn<Lines>("lines");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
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
    QTest::newRow("a column left and entered again is a new group")
        << Values{0.1, 0.2, 1.5, 0.3, 0.4} << Values{1, 2, 3, 4, 5}
        << Lines{{{0.1, 1}, {0.2, 2}, {1.5, 3}, {0.3, 4}, {0.4, 5}}};
    QTest::newRow("not-a-number x breaks the line")
        << Values{0.5, 1.5, nan, 3.5, 4.5} << Values{1, 2, 3, 4, 5}
        << Lines{{{0.5, 1}, {1.5, 2}}, {{3.5, 4}, {4.5, 5}}};
    QTest::newRow("infinite y breaks the line")
        << Values{0.5, 1.5, 2.5, 3.5} << Values{1, inf, 3, 4} << Lines{{{0.5, 1}}, {{2.5, 3}, {3.5, 4}}};
    QTest::newRow("nothing finite") << Values{nan, inf} << Values{1, 2} << Lines{};
    QTest::newRow("far-off points merge but keep their ends")
        << Values{0.5, 1e15, 2e15, 3e15, 1.5} << Values{1, 7, 2, 8, 3}
        << Lines{{{0.5, 1}, {1e15, 7}, {2e15, 2}, {3e15, 8}, {1.5, 3}}};
}

void CurveReductionTest::keepsWhatThePixelsNeed()
{
    QFETCH(Values, xs);
    QFETCH(Values, ys);
    QFETCH(Lines, lines);
    Polylines out;
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), AxisMapping(1.0, 0.0),
                                AxisMapping(1.0, 0.0), out);
    QCOMPARE(linesOf(out), lines);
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
    std::map<long, std::pair<double, double>> spans;
    for (int i = 0; i < 100000; ++i) {
        xs.push_back(i * 0.01);
        ys.push_back(vswr(random));
        const double px = xMapping.scale() * xs.back() + xMapping.offset();
        const double py = yMapping.scale() * ys.back() + yMapping.offset();
        auto [it, fresh] = spans.try_emplace(static_cast<long>(std::floor(px)), py, py);
        if (!fresh) {
            it->second.first = std::min(it->second.first, py);
            it->second.second = std::max(it->second.second, py);
        }
    }
    Polylines out;
    chart::reduceToPixelColumns(xs.data(), ys.data(), xs.size(), xMapping, yMapping, out);

    QCOMPARE(out.lineCount(), std::size_t(1));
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
    QVERIFY(kept == spans);
}

QTEST_APPLESS_MAIN(CurveReductionTest)
#include "curve_reduction_test.moc"
