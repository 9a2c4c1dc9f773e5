/*
 * Pins how a curve of a given number of points is cut into plain and emphasised parts, and where
 * breaks leave the line undrawn. Ranges are half-open pairs of point indices. Neighbouring parts
 * share one point, so that the drawn line has no gap between them, and a break takes that joining
 * segment away. The tests turn the parts they get into triples and compare whole lists, so the
 * order of the parts counts as well as their bounds.
 */
#include "chart/curve_parts.h"

#include <QtTest>

#include <vector>

using chart::CurvePart;
using chart::IndexRange;

using Ranges = std::vector<IndexRange>;
// Parts as (begin, end, emphasised) triples, easy to compare and print.
using Parts = std::vector<std::tuple<std::size_t, std::size_t, bool>>;
// QTest::addColumn and QFETCH pass values by meta-type, so these types must be declared before a
// table uses them.
Q_DECLARE_METATYPE(Ranges)
Q_DECLARE_METATYPE(Parts)

class CurvePartsTest : public QObject {
    Q_OBJECT
private slots:
    void rangesAreMerged_data();
    void rangesAreMerged();
    void partsJoinAndCoverTheCurve_data();
    void partsJoinAndCoverTheCurve();
    void partsEndAtBreaks_data();
    void partsEndAtBreaks();
};

void CurvePartsTest::rangesAreMerged_data()
{
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<Ranges>("merged");
    QTest::newRow("out of order") << Ranges{{30, 40}, {5, 10}} << Ranges{{5, 10}, {30, 40}};
    QTest::newRow("overlapping") << Ranges{{5, 20}, {10, 30}} << Ranges{{5, 30}};
    // The two share no index but leave none out between them, so they become one.
    QTest::newRow("touching") << Ranges{{5, 10}, {10, 15}} << Ranges{{5, 15}};
    QTest::newRow("one inside another") << Ranges{{5, 50}, {10, 15}} << Ranges{{5, 50}};
    QTest::newRow("empty and reversed left out") << Ranges{{7, 7}, {9, 3}, {1, 2}} << Ranges{{1, 2}};
}

void CurvePartsTest::rangesAreMerged()
{
    QFETCH(Ranges, ranges);
    QFETCH(Ranges, merged);
    QVERIFY(chart::mergedRanges(ranges) == merged);
}

void CurvePartsTest::partsJoinAndCoverTheCurve_data()
{
    QTest::addColumn<std::size_t>("count");
    QTest::addColumn<Ranges>("emphasis");
    QTest::addColumn<Parts>("parts");
    QTest::newRow("no emphasis: the whole curve") << std::size_t(10) << Ranges{} << Parts{{0, 10, false}};
    // Without points there is still one part, empty and plain, not an empty list.
    QTest::newRow("no points") << std::size_t(0) << Ranges{} << Parts{{0, 0, false}};
    // Emphasis on points 3, 4 and 5 covers the segments 3-4 and 4-5. The plain part before
    // therefore runs up to and including point 3, and the one after starts again at point 5.
    QTest::newRow("in the middle, sharing the ends")
        << std::size_t(10) << Ranges{{3, 6}} << Parts{{0, 4, false}, {3, 6, true}, {5, 10, false}};
    QTest::newRow("from the first point") << std::size_t(10) << Ranges{{0, 4}} << Parts{{0, 4, true}, {3, 10, false}};
    QTest::newRow("to the last point") << std::size_t(10) << Ranges{{6, 10}} << Parts{{0, 7, false}, {6, 10, true}};
    QTest::newRow("reaching past the points")
        << std::size_t(10) << Ranges{{6, 99}} << Parts{{0, 7, false}, {6, 10, true}};
    QTest::newRow("two ranges")
        << std::size_t(20) << Ranges{{2, 5}, {10, 15}}
        << Parts{{0, 3, false}, {2, 5, true}, {4, 11, false}, {10, 15, true}, {14, 20, false}};
    // Only point 5 lies outside both ranges, yet the plain part needs points 4, 5 and 6 to draw
    // the two segments around it.
    QTest::newRow("ranges a point apart keep a plain part between")
        << std::size_t(10) << Ranges{{2, 5}, {6, 9}}
        << Parts{{0, 3, false}, {2, 5, true}, {4, 7, false}, {6, 9, true}, {8, 10, false}};
    QTest::newRow("a single point has no segment to thicken")
        << std::size_t(10) << Ranges{{4, 5}} << Parts{{0, 10, false}};
    QTest::newRow("beyond the points") << std::size_t(10) << Ranges{{20, 30}} << Parts{{0, 10, false}};
}

void CurvePartsTest::partsJoinAndCoverTheCurve()
{
    QFETCH(std::size_t, count);
    QFETCH(Ranges, emphasis);
    QFETCH(Parts, parts);
    Parts found;
    for (const CurvePart& part : chart::curveParts(count, emphasis))
        found.emplace_back(part.points.begin, part.points.end, part.emphasised);
    QCOMPARE(found, parts);
}

using Breaks = std::vector<std::size_t>;
Q_DECLARE_METATYPE(Breaks)

void CurvePartsTest::partsEndAtBreaks_data()
{
    QTest::addColumn<std::size_t>("count");
    QTest::addColumn<Ranges>("emphasis");
    QTest::addColumn<Breaks>("breaks");
    QTest::addColumn<Parts>("parts");
    // A break names the first point after the gap: the parts {0, 4} and {4, 10} share no point, so
    // the segment 3-4 is not drawn.
    QTest::newRow("one break") << std::size_t(10) << Ranges{} << Breaks{4} << Parts{{0, 4, false}, {4, 10, false}};
    QTest::newRow("at the first point: nothing to break")
        << std::size_t(10) << Ranges{} << Breaks{0} << Parts{{0, 10, false}};
    // Point 9 would be left as a part of one point, which has no segment, so that part is dropped.
    QTest::newRow("before the last point leaves it alone")
        << std::size_t(10) << Ranges{} << Breaks{9} << Parts{{0, 9, false}};
    QTest::newRow("after the first point leaves it alone")
        << std::size_t(10) << Ranges{} << Breaks{1} << Parts{{1, 10, false}};
    // With each segment broken no part remains, and the list is empty, unlike for a curve without
    // points.
    QTest::newRow("at every point") << std::size_t(4) << Ranges{} << Breaks{1, 2, 3} << Parts{};
    QTest::newRow("inside an emphasised part")
        << std::size_t(10) << Ranges{{3, 7}} << Breaks{5}
        << Parts{{0, 4, false}, {3, 5, true}, {5, 7, true}, {6, 10, false}};
    // The segment 2-3 belongs to the plain part, which now ends before point 3; the emphasised
    // part keeps its start.
    QTest::newRow("at the point two parts share")
        << std::size_t(10) << Ranges{{3, 7}} << Breaks{3}
        << Parts{{0, 3, false}, {3, 7, true}, {6, 10, false}};
    // The broken segment 3-4 is the first emphasised one. Point 3 alone would be no part, so the
    // emphasis starts at 4, while the plain part still ends with point 3.
    QTest::newRow("just after the point two parts share")
        << std::size_t(10) << Ranges{{3, 7}} << Breaks{4} << Parts{{0, 4, false}, {4, 7, true}, {6, 10, false}};
    QTest::newRow("beyond the points") << std::size_t(10) << Ranges{} << Breaks{10, 20} << Parts{{0, 10, false}};
}

// The line is not drawn between a break and the point before it, and only
// there: both points stay, as ends of the parts around the break.
void CurvePartsTest::partsEndAtBreaks()
{
    QFETCH(std::size_t, count);
    QFETCH(Ranges, emphasis);
    QFETCH(Breaks, breaks);
    QFETCH(Parts, parts);
    Parts found;
    for (const CurvePart& part : chart::curveParts(count, emphasis, breaks))
        found.emplace_back(part.points.begin, part.points.end, part.emphasised);
    QCOMPARE(found, parts);
}

QTEST_APPLESS_MAIN(CurvePartsTest)
#include "curve_parts_test.moc"
