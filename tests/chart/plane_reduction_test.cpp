/*
 * Checks chart::reduceToCoveredPixels in three ways. Short curves at one data unit per pixel are
 * compared with point lists written out by hand. A dense sweep is drawn twice, in full and
 * reduced, and the inked pixels are compared. Random curves from awkwardCurve go through both the
 * real reduction and PlainReduction, a model that takes one point at a time, and the lines must
 * agree point for point. A change of the reduction's rule therefore has to be made in the model
 * and in the hand-written rows as well.
 */
#include "chart/curve_raster.h"
#include "chart/plane_reduction.h"
#include "chart/polyline_clip.h"

#include "polyline_lists.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

using chart::AxisMapping;
using chart::CoveredPixels;
using chart::Polylines;

using Values = std::vector<double>;
// Lets QTest::addColumn and QFETCH carry the type, since test rows are stored by meta type.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(chart::AxisMapping)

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

// Full and reduced lines both take this path, the same clip, pen and raster, so a difference
// between two pictures comes from the points alone.
QImage drawn(const Polylines& lines, const QRectF& clip)
{
    Polylines clipped;
    chart::clipPolylines(lines, clip, clipped);
    chart::CurveRaster raster;
    raster.begin(QSize(500, 500));
    raster.draw(clipped, QPoint(0, 0), QPen(Qt::red, 2));
    return raster.image();
}


// The reduction's rule as its header states it, a point at a time with
// nothing but plain containers: what the real one, which takes its points
// in bulk, must give point for point.
class PlainReduction {
public:
    // Pixel indices count from the clip's corner rounded down: a left edge of -3.25 gives m_left
    // -4, and a point on that edge gets index floor(-3.25 + 4 + 0.5) = 1.
    PlainReduction(const AxisMapping& x, const AxisMapping& y, const QRectF& clip)
        : m_x(x), m_y(y), m_clip(clip), m_left(std::floor(clip.left())), m_top(std::floor(clip.top()))
    {
    }

    // Closes the run after the last point, as no later point would write its end. Nothing is reset
    // here, so one object serves one curve.
    Lines reduce(const Values& xs, const Values& ys)
    {
        for (std::size_t i = 0; i < xs.size(); ++i)
            take(xs[i], ys[i]);
        closeRun();
        return m_lines;
    }

private:
    using Pixel = std::pair<int, int>;

    // Decides on one point in three steps: a quick test that can only leave it out, the exact test
    // for a point inside, then the rules for points outside or not finite. The state carried on is
    // m_last, the open line and the run in progress.
    void take(double x, double y)
    {
        // One product and one sum. With scale 1, offset 0 and a clip starting at 10, x = 12.3
        // gives 12.3 + (0 - 10 + 0.5) = 2.8, so pixel 2. Rounding can differ from toPixel(), which
        // is why a point not left out here is mapped again below.
        const double quickX = x * m_x.scale() + (m_x.toPixel(0.0) - m_left + 0.5);
        const double quickY = y * m_y.scale() + (m_y.toPixel(0.0) - m_top + 0.5);
        const double quickLeft = m_clip.left() - m_left + 0.5;
        const double quickRight = m_clip.right() - m_left + 0.5;
        const double quickTop = m_clip.top() - m_top + 0.5;
        const double quickBottom = m_clip.bottom() - m_top + 0.5;
        // Not a number fails these comparisons and goes on to the exact path, and the bounds come
        // before the casts to int. Leaving a point out does not move m_last: closeness is measured
        // from the last point kept.
        if (quickX >= quickLeft && quickX <= quickRight && quickY >= quickTop && quickY <= quickBottom
            && isLeftOut({int(std::floor(quickX)), int(std::floor(quickY))}))
            return;
        const QPointF p(m_x.toPixel(x), m_y.toPixel(y));
        // Not QRectF::contains, which takes a point not a number for inside.
        if (p.x() >= m_clip.left() && p.x() <= m_clip.right() && p.y() >= m_clip.top() && p.y() <= m_clip.bottom()) {
            const Pixel pixel{int(std::floor(p.x() - m_left + 0.5)), int(std::floor(p.y() - m_top + 0.5))};
            if (isLeftOut(pixel))
                return;
            // The run's end comes before this point in the curve, so it must be written first.
            closeRun();
            m_covered.insert(pixel);
            keep(p);
            m_last = pixel;
            return;
        }
        // After a point outside, the next one inside is kept even on a covered pixel; otherwise
        // the line coming back into view would be lost.
        m_last.reset();
        // A finite value whose mapping overflows ends the line too. The pending run end still
        // belongs to the old line, so it is written before m_open is cleared. Several such points
        // in a row leave no empty lines, because keep() starts a line only when it has a point for
        // it.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            closeRun();
            m_open = false;
            return;
        }
        // One bit for each edge passed, two at a corner: (-20, -10) against 0 ... 100 gives 1 | 4
        // = 5. A finite point that reaches this line has at least one bit set.
        const unsigned sides = (p.x() < m_clip.left() ? 1 : 0) | (p.x() > m_clip.right() ? 2 : 0)
                               | (p.y() < m_clip.top() ? 4 : 0) | (p.y() > m_clip.bottom() ? 8 : 0);
        if (m_open && (m_runSides & sides) != 0) {
            // All points of a run must share a side, for then no segment between them can cross
            // the clip. Points beyond top left, top and top right give 5, 5 & 4 = 4, then 4 & 6 =
            // 4: one run. A next point beyond the right edge only gives 4 & 2 = 0 and starts
            // another.
            m_runSides &= sides;
            m_runEnd = p;
            return;
        }
        closeRun();
        keep(p);
        // Set after closeRun(), which zeroes it.
        m_runSides = sides;
    }

    // Covered alone is not enough: a point reached from more than 3 pixels away ends a segment
    // that may cross pixels not drawn yet, so it stays.
    bool isLeftOut(const Pixel& pixel) const
    {
        return m_last && std::abs(pixel.first - m_last->first) <= 3 && std::abs(pixel.second - m_last->second) <= 3
               && m_covered.count(pixel) > 0;
    }

    void keep(const QPointF& p)
    {
        if (!m_open)
            m_lines.emplace_back();
        m_open = true;
        m_lines.back().push_back(p);
    }

    // Writes the last point of a run longer than one; a run of one was already written by keep().
    // m_runEnd is set only while a line is open, so m_lines.back() exists.
    void closeRun()
    {
        if (m_runEnd)
            m_lines.back().push_back(*m_runEnd);
        m_runEnd.reset();
        m_runSides = 0;
    }

    const AxisMapping m_x;
    const AxisMapping m_y;
    const QRectF m_clip;
    const double m_left;
    const double m_top;
    // Kept across breaks in the line, for the whole curve.
    std::set<Pixel> m_covered;
    // Pixel of the last point kept inside; empty after a point outside or not finite.
    std::optional<Pixel> m_last;
    Lines m_lines;
    bool m_open = false;
    unsigned m_runSides = 0;
    // Latest point of the current run, held back until the run ends.
    std::optional<QPointF> m_runEnd;
};

// A curve as awkward as a reduction meets: mostly a noisy walk of about a
// pixel a step, with points exactly on pixel boundaries and on the clip's
// edges, runs beyond each edge and corner, points not a number, infinite and
// huge. Made in pixels and mapped back to values.
struct AwkwardCurve {
    Values xs;
    Values ys;
};

// The same seed gives the same curve within a build. Only the walk moves `at`; the other kinds are
// single excursions from it or runs around the clip, after which the walk goes on where it was.
AwkwardCurve awkwardCurve(std::size_t count, const AxisMapping& x, const AxisMapping& y, const QRectF& clip,
                          unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> step(0.0, 0.8);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    AwkwardCurve curve;
    QPointF at = clip.center();
    const auto add = [&](double px, double py) {
        curve.xs.push_back(x.toGraph(px));
        curve.ys.push_back(y.toGraph(py));
    };
    while (curve.xs.size() < count) {
        const double kind = unit(random);
        if (kind < 0.70) {
            at += QPointF(step(random), step(random));
            // Held to 2 pixels beyond the clip, so the walk keeps slipping out and coming back.
            at = QPointF(qBound(clip.left() - 2, at.x(), clip.right() + 2),
                         qBound(clip.top() - 2, at.y(), clip.bottom() + 2));
            add(at.x(), at.y());
        } else if (kind < 0.80) {
            // Where a pixel ends and the next begins, counted from the clip's corner.
            add(std::floor(at.x() - std::floor(clip.left())) + std::floor(clip.left()) + 0.5, at.y());
        } else if (kind < 0.85) {
            const double edges[] = {clip.left(), clip.right()};
            add(edges[random() % 2], at.y());
        } else if (kind < 0.88) {
            const double edges[] = {clip.top(), clip.bottom()};
            add(at.x(), edges[random() % 2]);
        } else if (kind < 0.94) {
            // A run beyond an edge or a corner, a few points long.
            const double side[] = {-1, 0, 1};
            // With dx 0, dy must be -1 or 1, or the point would land at the clip's centre instead
            // of outside.
            const double dx = side[random() % 3];
            const double dy = dx == 0 ? (random() % 2 ? 1 : -1) : side[random() % 3];
            for (int n = 1 + int(random() % 4); n > 0; --n)
                add(clip.center().x() + dx * (clip.width() / 2 + 1 + 30 * unit(random)),
                    clip.center().y() + dy * (clip.height() / 2 + 1 + 30 * unit(random)));
        } else if (kind < 0.97) {
            const double odd[] = {nan, inf, -inf};
            curve.xs.push_back(random() % 2 ? odd[random() % 3] : x.toGraph(at.x()));
            curve.ys.push_back(random() % 2 ? odd[random() % 3] : y.toGraph(at.y()));
        } else {
            const double far[] = {huge, -huge, 1e300, -1e300, 1e15};
            curve.xs.push_back(far[random() % 5]);
            curve.ys.push_back(random() % 2 ? far[random() % 5] : y.toGraph(at.y()));
        }
    }
    // A run adds up to four points at once and can overshoot the count by three.
    curve.xs.resize(count);
    curve.ys.resize(count);
    return curve;
}

} // namespace

class PlaneReductionTest : public QObject {
    Q_OBJECT
private slots:
    void keepsWhatThePictureNeeds_data();
    void keepsWhatThePictureNeeds();
    void aDenseNoisySweepDrawsAsTheFullOne_data();
    void aDenseNoisySweepDrawsAsTheFullOne();
    void keepsThePointsOfThePlainRule_data();
    void keepsThePointsOfThePlainRule();
};

void PlaneReductionTest::keepsWhatThePictureNeeds_data()
{
    QTest::addColumn<Values>("xs");
    QTest::addColumn<Values>("ys");
    QTest::addColumn<Lines>("lines");
    const double nan = std::nan("");
    QTest::newRow("sparse points all kept, in their order")
        << Values{10, 50, 20, 80} << Values{10, 60, 90, 30} << Lines{{{10, 10}, {50, 60}, {20, 90}, {80, 30}}};
    // (10.2, 10.1) falls on pixel (10, 10), covered already and one pixel from the last point
    // kept. In the next row the last one is 20 pixels away, so the same point stays.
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
    // (130, 60) is still held back as the run's end when the break comes, and has to be written
    // before the new line starts.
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
    // Here 450 pixels show 0.5 units, 900 a unit, so the noise scatters points by about 2.7
    // pixels.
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
        // At f = 7 the reactance is 0 and z is 60, so g = 10 / 110, about 0.09. The real part of z
        // stays positive, which keeps g inside the unit circle and the divisor off zero.
        const std::complex<double> g = (z - 50.0) / (z + 50.0);
        xs.push_back(g.real() + (noise > 0 ? scatter(random) : 0.0));
        ys.push_back(g.imag() + (noise > 0 ? scatter(random) : 0.0));
    }
    const AxisMapping x = AxisMapping::fromPoints(viewLo, 25, viewHi, 475);
    const AxisMapping y = AxisMapping::fromPoints(viewLo, 475, viewHi, 25);
    // Three pixels beyond the picture on each side, so that line ends made by the clipping fall
    // outside it.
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
    // Two blank pictures would agree perfectly; this rules them out.
    QVERIFY(painted > 1000);
    // At most half a percent: with 2000 pixels painted, 10 may differ.
    QVERIFY2(differing * 200 <= painted, qPrintable(QString("%1 of %2 pixels differ").arg(differing).arg(painted)));
    // About a point per pixel drawn: far fewer than the sweep's.
    QVERIFY2(kept.pointCount() <= static_cast<std::size_t>(painted), qPrintable(QString::number(kept.pointCount())));
}

void PlaneReductionTest::keepsThePointsOfThePlainRule_data()
{
    QTest::addColumn<AxisMapping>("xMapping");
    QTest::addColumn<AxisMapping>("yMapping");
    QTest::addColumn<QRectF>("clip");
    QTest::addColumn<int>("count");
    const AxisMapping one(1.0, 0.0);
    const QRectF square(0, 0, 100, 100);
    // The Smith chart's plane in a window, its clip's edges off the pixel grid.
    const AxisMapping planeX = AxisMapping::fromPoints(-1.0, 25.0, 1.0, 475.0);
    const AxisMapping planeY = AxisMapping::fromPoints(-1.0, 475.0, 1.0, 25.0);
    const QRectF offGrid(-3.25, -2.75, 506.5, 505.25);
    // Zoomed far into large values: the quick mapping is well off the exact one.
    const AxisMapping deepX = AxisMapping::fromPoints(1e6, 0.0, 1e6 + 1e-6, 400.0);
    // Across, the scale is about 4e8 and its product with 1e6 about 4e14, where neighbouring
    // doubles lie 0.0625 apart, so the quick sum can land on another pixel than the exact mapping.
    const AxisMapping deepY = AxisMapping::fromPoints(-3e5, 300.0, -3e5 + 1e-7, 0.0);
    for (const int count : {0, 1, 2, 3, 63, 64, 65, 20000}) {
        QTest::addRow("pixels as values, %d points", count) << one << one << square << count;
        QTest::addRow("the plane, clip off the grid, %d points", count) << planeX << planeY << offGrid << count;
    }
    QTest::newRow("zoomed far in") << deepX << deepY << QRectF(-2, -2, 404, 304) << 20000;
    QTest::newRow("a clip of two pixels") << one << one << QRectF(10, 10, 2, 2) << 5000;
    // Small as it is, this clip holds two pixel columns: 10.25 gives floor(0.25 + 0.5) = 0 and
    // 10.75 gives floor(0.75 + 0.5) = 1.
    QTest::newRow("a clip of half a pixel") << one << one << QRectF(10.25, 10.5, 0.5, 0.25) << 5000;
    QTest::newRow("a wide, flat clip") << planeX << planeY << QRectF(0.5, 240.5, 500, 3) << 20000;
}

void PlaneReductionTest::keepsThePointsOfThePlainRule()
{
    QFETCH(AxisMapping, xMapping);
    QFETCH(AxisMapping, yMapping);
    QFETCH(QRectF, clip);
    QFETCH(int, count);
    // Shared by the three curves, while each PlainReduction starts empty: pixels still marked from
    // the curve before would show up as missing points.
    CoveredPixels covered;
    for (const unsigned seed : {1u, 2u, 3u}) {
        const AwkwardCurve curve = awkwardCurve(std::size_t(count), xMapping, yMapping, clip, seed);
        Polylines out;
        chart::reduceToCoveredPixels(curve.xs.data(), curve.ys.data(), curve.xs.size(), xMapping, yMapping, clip,
                                     covered, out);
        const Lines expected = PlainReduction(xMapping, yMapping, clip).reduce(curve.xs, curve.ys);
        // Lines, points and their order must match; coordinates compare by QPointF's ==, which
        // tolerates rounding.
        QCOMPARE(linesOf(out), expected);
    }
}

QTEST_MAIN(PlaneReductionTest)
#include "plane_reduction_test.moc"
