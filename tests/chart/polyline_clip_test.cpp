/*
 * Runs chart::clipPolylines on hand-written lines against the rectangle 0 ... 100 both ways and
 * compares what comes out. One test looks at the clipped parts alone; the other also passes a
 * LineLengths and checks how far along the input each part starts and how long the input is in
 * all. Input goes in through polylinesOf and results come back through linesOf, so rows read as
 * plain nested lists.
 */
#include "chart/polyline_clip.h"

#include "polyline_lists.h"

#include <QtTest>

#include <vector>

using chart::Polylines;

namespace {

// The reverse of linesOf: each inner list becomes a line of its own, started before its points are
// appended.
Polylines polylinesOf(const Lines& lines)
{
    Polylines polylines;
    for (const auto& line : lines) {
        polylines.startLine();
        for (const QPointF& point : line)
            polylines.append(point);
    }
    return polylines;
}

} // namespace

class PolylineClipTest : public QObject {
    Q_OBJECT
private slots:
    void keepsThePartsInside_data();
    void keepsThePartsInside();
    void measuresWhereThePartsStart_data();
    void measuresWhereThePartsStart();
};

void PolylineClipTest::keepsThePartsInside_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("clipped");
    // The rectangle is 0 ... 100 both ways.
    QTest::newRow("inside stays whole") << Lines{{{10, 10}, {20, 30}, {90, 50}}}
                                        << Lines{{{10, 10}, {20, 30}, {90, 50}}};
    QTest::newRow("crossing one edge") << Lines{{{50, 50}, {150, 50}}} << Lines{{{50, 50}, {100, 50}}};
    QTest::newRow("entering from outside") << Lines{{{-50, 20}, {50, 20}, {50, 80}}}
                                           << Lines{{{0, 20}, {50, 20}, {50, 80}}};
    QTest::newRow("passing right through") << Lines{{{-100, -100}, {200, 200}}}
                                           << Lines{{{0, 0}, {100, 100}}};
    // The segment from (200, 50) to (200, 60) lies wholly outside, so the second part begins where
    // the line comes back in, at (100, 60).
    QTest::newRow("leaving and coming back splits the line")
        << Lines{{{10, 50}, {200, 50}, {200, 60}, {10, 60}}}
        << Lines{{{10, 50}, {100, 50}}, {{100, 60}, {10, 60}}};
    // Each segment lies beyond a single edge, the first past x = 0 and the second past y = 100.
    QTest::newRow("all outside") << Lines{{{-10, -10}, {-10, 200}, {200, 200}}} << Lines{};
    QTest::newRow("far-off coordinates") << Lines{{{-1e12, 50}, {1e12, 50}}} << Lines{{{0, 50}, {100, 50}}};
    // A deep zoom puts the ends 1e20 pixels off; a + t (b - a) then has no
    // correct digit left across.
    QTest::newRow("ends far beyond the int range") << Lines{{{-1e20, 50.25}, {7e19, 50.25}}}
                                                    << Lines{{{0, 50.25}, {100, 50.25}}};
    QTest::newRow("down, ends far beyond the int range") << Lines{{{50.25, 7e19}, {50.25, -1e20}}}
                                                          << Lines{{{50.25, 100}, {50.25, 0}}};
    QTest::newRow("a near end just past an edge, the far end far beyond")
        << Lines{{{-1e42, 50}, {6.4e7, 50}}, {{30, 6.4e7}, {30, -1e42}}}
        << Lines{{{0, 50}, {100, 50}}, {{30, 100}, {30, 0}}};
    // The heights 60 and 70 are within range; only x, beyond 100 at both ends, shows that nothing
    // is visible.
    QTest::newRow("both ends beyond one edge, one far off") << Lines{{{3.7e31, 60}, {268, 70}}} << Lines{};
    // The infinite point takes both segments that touch it along, and the finite points on either
    // side form separate lines.
    QTest::newRow("an end beyond the double range breaks the line")
        << Lines{{{10, 10}, {20, 20}, {qInf(), 50}, {30, 30}, {40, 40}}}
        << Lines{{{10, 10}, {20, 20}}, {{30, 30}, {40, 40}}};
    QTest::newRow("a lone point draws nothing") << Lines{{{50, 50}}} << Lines{};
    QTest::newRow("separate lines stay separate") << Lines{{{10, 10}, {20, 20}}, {{30, 30}, {40, 40}}}
                                                  << Lines{{{10, 10}, {20, 20}}, {{30, 30}, {40, 40}}};
}

void PolylineClipTest::keepsThePartsInside()
{
    QFETCH(Lines, lines);
    QFETCH(Lines, clipped);
    Polylines out;
    chart::clipPolylines(polylinesOf(lines), QRectF(0, 0, 100, 100), out);
    QCOMPARE(linesOf(out), clipped);
}

void PolylineClipTest::measuresWhereThePartsStart_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<double>("travelledBefore");
    QTest::addColumn<std::vector<double>>("starts");
    QTest::addColumn<double>("travelled");
    QTest::newRow("inside") << Lines{{{10, 10}, {40, 50}}} << 0.0 << std::vector<double>{0} << 50.0;
    // The first segment is 100 long and enters after 50; the second adds 60, which makes 160.
    QTest::newRow("entering: the part outside counts")
        << Lines{{{-50, 20}, {50, 20}, {50, 80}}} << 0.0 << std::vector<double>{50} << 160.0;
    // The way back in is reached after 190 + 10 + 100 = 300, and the whole line measures 190 + 10
    // + 190 = 390.
    QTest::newRow("leaving and coming back")
        << Lines{{{10, 50}, {200, 50}, {200, 60}, {10, 60}}} << 0.0 << std::vector<double>{0, 300} << 390.0;
    // Starting from 5, the first line's 30 put the second at 35, and its 10 end at 45. The gap
    // between the lines does not count.
    QTest::newRow("lines one after the other, carried on")
        << Lines{{{10, 10}, {40, 10}}, {{10, 20}, {20, 20}}} << 5.0 << std::vector<double>{5, 35} << 45.0;
    // The first segment's length, 3.4e308, overflows a double. Added as infinity it would spoil
    // every later start, so only the 10 after it count.
    QTest::newRow("a segment longer than the double range counts nothing")
        << Lines{{{-1.7e308, 50}, {1.7e308, 50}, {1.7e308, 60}}} << 0.0 << std::vector<double>{0} << 10.0;
}

void PolylineClipTest::measuresWhereThePartsStart()
{
    QFETCH(Lines, lines);
    QFETCH(double, travelledBefore);
    QFETCH(std::vector<double>, starts);
    QFETCH(double, travelled);
    Polylines out;
    chart::LineLengths lengths;
    // In and out: the call starts counting from this value and leaves the new total in it.
    lengths.travelled = travelledBefore;
    chart::clipPolylines(polylinesOf(lines), QRectF(0, 0, 100, 100), out, &lengths);
    // One start for each line that comes out, not for each that goes in.
    QCOMPARE(lengths.starts.size(), out.lineCount());
    QCOMPARE(lengths.starts, starts);
    QCOMPARE(lengths.travelled, travelled);
}

// Only geometry is tested, so no application object is needed.
QTEST_APPLESS_MAIN(PolylineClipTest)
#include "polyline_clip_test.moc"
