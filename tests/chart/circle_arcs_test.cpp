/*
 * Checks that chart::appendVisibleArc turns the part of a circular arc inside a clip rectangle
 * into polylines, at scales up to 1e12 pixels per unit. Both tests build a pair of axis mappings
 * from a view centre, let the function fill a Polylines, and map the resulting points back to
 * angles on the circle. The first test judges shape, extent and cost; the second judges the start
 * lengths that keep a dash pattern fixed to the circle while the view moves.
 */
#include "chart/circle_arcs.h"

#include <QtTest>

#include <cmath>

using chart::AxisMapping;
using chart::Circle;
using chart::Polylines;

// QTest::addColumn and QFETCH carry values through QVariant, so Circle has to be a known metatype.
Q_DECLARE_METATYPE(Circle)

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

class CircleArcsTest : public QObject {
    Q_OBJECT
private slots:
    void visiblePartFollowsTheCircle_data();
    void visiblePartFollowsTheCircle();
    void dashesStayPutOnTheCircle_data();
    void dashesStayPutOnTheCircle();
};

void CircleArcsTest::visiblePartFollowsTheCircle_data()
{
    QTest::addColumn<Circle>("circle");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<QPointF>("viewCentre");
    QTest::addColumn<bool>("shows");
    // The clip is 400 x 300 pixels around the view's centre.
    QTest::newRow("whole circle in view") << Circle{0, 0, 1} << 0.0 << 2 * kPi << 100.0 << QPointF(0, 0) << true;
    QTest::newRow("circle larger than the view, crossing it")
        << Circle{0, 0, 1} << 0.0 << 2 * kPi << 1000.0 << QPointF(1, 0) << true;
    // The shortest visible arc of the table: a quarter turn at radius 100 pixels is about 157
    // pixels, just above the 150 demanded at the end of the test.
    QTest::newRow("arc crossing the angle 0")
        << Circle{0, 0, 1} << -kPi / 4 << kPi / 4 << 100.0 << QPointF(0, 0) << true;
    QTest::newRow("arc turned past a whole turn")
        << Circle{0, 0, 1} << 7 * kPi / 4 << 9 * kPi / 4 << 300.0 << QPointF(1, 0) << true;
    QTest::newRow("the part in view is not on the arc")
        << Circle{0, 0, 1} << kPi / 2 << kPi << 1000.0 << QPointF(1, 0) << false;
    QTest::newRow("view inside the circle") << Circle{0, 0, 1} << 0.0 << 2 * kPi << 1000.0 << QPointF(0, 0) << false;
    QTest::newRow("view outside the circle") << Circle{0, 0, 1} << 0.0 << 2 * kPi << 1000.0 << QPointF(3, 3) << false;
    QTest::newRow("circle a million times the view, at its edge")
        << Circle{1, 5, 5} << 0.0 << 2 * kPi << 4e8 << QPointF(1 + 5 * std::cos(4.4), 5 + 5 * std::sin(4.4)) << true;
    // At 1e12 pixels from the centre a double still resolves about 0.0001 pixel, so the 0.01 pixel
    // tolerance below holds here too.
    QTest::newRow("smallest view the Smith chart allows, on the rim")
        << Circle{0, 0, 1} << 0.0 << 2 * kPi << 1e12 << QPointF(std::cos(1.0), std::sin(1.0)) << true;
}

void CircleArcsTest::visiblePartFollowsTheCircle()
{
    QFETCH(Circle, circle);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, pixelsPerUnit);
    QFETCH(QPointF, viewCentre);
    QFETCH(bool, shows);
    const QRectF clip(0, 0, 400, 300);
    // The offsets put the view centre on pixel (200, 150), the middle of the clip; the y scale is
    // negative because pixel rows grow downwards.
    const AxisMapping x(pixelsPerUnit, 200 - viewCentre.x() * pixelsPerUnit);
    const AxisMapping y(-pixelsPerUnit, 150 + viewCentre.y() * pixelsPerUnit);
    Polylines lines;
    chart::appendVisibleArc(circle, from, to, x, y, clip, lines);
    // For rows that show nothing this is the real check, since the loops below then have no points
    // to visit.
    QCOMPARE(lines.pointCount() > 0, shows);
    // Close to the circle and the arc, inside the clip, and cheap however
    // large the circle.
    QVERIFY(lines.pointCount() < 2000);
    const double pixelRadius = circle.radius * pixelsPerUnit;
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        QVERIFY(lines.lineLength(line) >= 2);
        for (std::size_t i = 0; i < lines.lineLength(line); ++i) {
            const QPointF p = lines.line(line)[i];
            QVERIFY(clip.contains(p));
            const double dx = p.x() - x.toPixel(circle.centreX);
            const double dy = y.toPixel(circle.centreY) - p.y();
            // On the circle, or inside it on a chord by less than a quarter pixel.
            const double off = pixelRadius - std::hypot(dx, dy);
            // A chord's ends lie on the circle and its middle inside, so a point cut off at the
            // clip edge may give a positive distance; the small negative allowance is for
            // rounding.
            QVERIFY2(off > -0.01 && off < 0.25, qPrintable(QString("%1 pixels off").arg(off)));
            // The angle from the data, not the pixels, which lose its digits
            // far from the centre.
            const double angle = std::atan2(y.toGraph(p.y()) - circle.centreY, x.toGraph(p.x()) - circle.centreX);
            // Brings the atan2 result into the turn that begins at from. With from = 7 pi / 4, an
            // angle of -0.1 becomes 2 pi - 0.1, about 6.18, which can be compared with to = 9 pi /
            // 4. The inner fmod may be negative, hence the added turn and the second fmod.
            const double turned = from + std::fmod(std::fmod(angle - from, 2 * kPi) + 2 * kPi, 2 * kPi);
            // The second condition accepts the arc's own start when rounding puts it just before
            // from, which the wrap above turns into almost a whole turn.
            QVERIFY(turned <= to + 1e-6 || std::abs(turned - 2 * kPi - from) < 1e-6);
        }
    }
    if (shows) {
        // Across the whole clip: the sampled chords leave no part out.
        double length = 0.0;
        for (std::size_t line = 0; line < lines.lineCount(); ++line) {
            for (std::size_t i = 1; i < lines.lineLength(line); ++i)
                length += std::hypot(lines.line(line)[i].x() - lines.line(line)[i - 1].x(),
                                     lines.line(line)[i].y() - lines.line(line)[i - 1].y());
        }
        QVERIFY(length > 150);
    }
}

void CircleArcsTest::dashesStayPutOnTheCircle_data()
{
    QTest::addColumn<QPointF>("viewCentre");
    QTest::newRow("at the top") << QPointF(0, 1);
    QTest::newRow("moved sideways") << QPointF(0.013, 1);
    // The arc from 0 to 2 pi has both its ends in the middle of this view. One line can start at
    // angle 0 with length 0, the other where the circle enters at y = -0.15, about 6133 pixels
    // along.
    QTest::newRow("across the angle 0, two lines") << QPointF(1, 0);
}

void CircleArcsTest::dashesStayPutOnTheCircle()
{
    // Each line's start lies as far along the circle from angle 0 as the
    // arc between them, whatever part of the circle shows.
    QFETCH(QPointF, viewCentre);
    const double pixelsPerUnit = 1000.0;
    const AxisMapping x(pixelsPerUnit, 200 - viewCentre.x() * pixelsPerUnit);
    const AxisMapping y(-pixelsPerUnit, 150 + viewCentre.y() * pixelsPerUnit);
    Polylines lines;
    chart::LineLengths lengths;
    chart::appendVisibleArc(Circle{0, 0, 1}, 0.0, 2 * kPi, x, y, QRectF(0, 0, 400, 300), lines, &lengths);
    QVERIFY(lines.lineCount() > 0);
    // One start per line, in the same order; the loop indexes both by the same number.
    QCOMPARE(lengths.starts.size(), lines.lineCount());
    for (std::size_t line = 0; line < lines.lineCount(); ++line) {
        const QPointF start = lines.line(line)[0];
        double angle = std::atan2(y.toGraph(start.y()), x.toGraph(start.x()));
        // atan2 gives -0.15 for a point just below the x axis, while lengths count on from angle 0
        // up to a whole turn.
        if (angle < 0)
            angle += 2 * kPi;
        QVERIFY2(std::abs(lengths.starts[line] - angle * pixelsPerUnit) < 0.5,
                 qPrintable(QString("%1 against %2").arg(lengths.starts[line]).arg(angle * pixelsPerUnit)));
    }
}

QTEST_APPLESS_MAIN(CircleArcsTest)
#include "circle_arcs_test.moc"
