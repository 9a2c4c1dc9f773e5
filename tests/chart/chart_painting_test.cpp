/*
 * Paints charts into images and checks single pixels at places worked out with the chart's own
 * mapping, so that the expectations hold for whatever font and plot size come out. A typical test
 * makes a chart, adds series, takes a picture with pictureOf and only then asks where a value
 * lies, because ranges, data and zoom all move the mapping. Other tests compare two whole pictures
 * that have to be equal although they were reached by different ways, or count paints and watch
 * when series are destroyed. The tests share nothing but constants and small helpers.
 */
#include "shown_chart.h"

#include <QPainter>
#include <QElapsedTimer>
#include <QPicture>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using chart::TChart;

namespace {

const QColor kControlColor(200, 220, 255);
const QColor kBackColor(255, 255, 230);
const QColor kRed(255, 0, 0);

// Compares the 8-bit red, green and blue values and leaves alpha out. The match is exact, so a
// pixel blended at an edge does not count as the colour.
bool isColor(const QImage& image, int x, int y, const QColor& color)
{
    return image.pixelColor(x, y).rgb() == color.rgb();
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // The counter sees the widget's events before the widget does. As a QObject it drops out of
    // the filter list when it is destroyed, so it may go before the widget.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; true would keep the widget from painting at
        // all.
        return false;
    }
};

} // namespace

// There are no members, so nothing passes from one test to the next and each can be run on its
// own.
class ChartPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void layoutKeepsTheMarginsAndTheDataInset();
    void frameAndBackgroundsUseTheirColours();
    void ticksGridAndLabelsAtTheSameValues();
    void viewRulesDecideTheMapping();
    void curvesAreClippedAndBrokenAtNotANumber_data();
    void curvesAreClippedAndBrokenAtNotANumber();
    void pointMarkersOnlyWhenShown_data();
    void pointMarkersOnlyWhenShown();
    void afterDrawPaintsLastWithAWindowsFill_data();
    void afterDrawPaintsLastWithAWindowsFill();
    void repaintsFollowEveryCurveChange_data();
    void repaintsFollowEveryCurveChange();
    void addingPointsRepaints();
    void clearSeriesDestroysThem();
    void hiddenCurveIsNotDrawnAndKeepsTheView();
    void removeSeriesDestroysOnlyThatOne();
    void curvesAddedOneByOneLookAsIfDrawnAtOnce_data();
    void curvesAddedOneByOneLookAsIfDrawnAtOnce();
    void mouseMovesAndLeavingAreReported();
    void valueAxisFollowsTheDataWhenNoRangeIsSet_data();
    void valueAxisFollowsTheDataWhenNoRangeIsSet();
    void fullViewMappingStaysPutThroughZoomAndPan();
    void pointsThatCannotBeDrawnStayOutOfTheView_data();
    void pointsThatCannotBeDrawnStayOutOfTheView();
    void replacedPointsAreTheWholeNewCurve();
    void curvesWithoutMemoryForTheirLayerAreReported();
    void heldPictureWaitsForNewPointsButNotForAZoom();
    void pacedRepaintsComeNowAndThenAndTheLastAtOnce();
    void breaksLookLikeGapsButKeepTheirPoints_data();
    void breaksLookLikeGapsButKeepTheirPoints();
    void sharedValuesAreReadWhereTheyLieAndKeptAlive();
    void levelLineRunsAcrossUnderTheCurves();
};

void ChartPaintingTest::layoutKeepsTheMarginsAndTheDataInset()
{
    const auto chart = makeShownChart(QSize(966, 533));
    QVERIFY(chart);
    const QRect area = chart->plotArea();
    // Text sizes come from the chart's own font, so the expected edges follow the platform instead
    // of being tied to one font.
    const int textHeight = chart->fontMetrics().height();
    QVERIFY(area.top() >= 4);
    // The label at 100 is centred 4 pixels inside the right edge, so half its width less 4 sticks
    // out of the frame and the margin has to make room. With a width of 21, half is 11, 7 stick
    // out and the right edge is 966 - 1 - 4 - 7 = 954.
    const int halfLabel = (chart->fontMetrics().horizontalAdvance("100") + 1) / 2;
    QCOMPARE(area.right(), 966 - 1 - 4 - std::max(0, halfLabel - 4));
    // Going up from the last row come the margin of 4, the text, a gap of 2 and the tick of 4.
    // With text 16 pixels high the bottom edge is row 506.
    QCOMPARE(area.bottom(), 533 - 1 - 4 - textHeight - 2 - 4);
    // The left side has the same parts across: margin, the widest Y label, gap and tick.
    QCOMPARE(area.left(), 4 + chart->fontMetrics().horizontalAdvance("20") + 2 + 4);

    QCOMPARE(chart->XGraphToImage(0.0), area.left() + 4);
    QCOMPARE(chart->XGraphToImage(100.0), area.right() - 4);
    QCOMPARE(chart->YGraphToImage(1.0), area.bottom() - 4);
    QCOMPARE(chart->YGraphToImage(20.0), area.top() + 4);
    QVERIFY(std::abs(chart->XImageToGraph(area.left() + 4)) < 1e-12);
    QVERIFY(std::abs(chart->YImageToGraph(area.top() + 4) - 20.0) < 1e-12);
    // Exact, no rounding: half a pixel is half a pixel's worth of data.
    const double perPixel = chart->XImageToGraph(area.left() + 5) - chart->XImageToGraph(area.left() + 4);
    // The value 0 lies at left + 4, so half a pixel further must give half of one pixel's data. An
    // inverse that rounded to whole pixels would give 0 or a full pixel's worth.
    QVERIFY(std::abs(chart->XImageToGraph(area.left() + 4.5) - perPixel / 2) < 1e-12);
}

void ChartPaintingTest::frameAndBackgroundsUseTheirColours()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart->setColor(kControlColor);
    chart->setBackColor(kBackColor);
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();
    const QColor text = chart->palette().color(QPalette::WindowText);

    QVERIFY(isColor(picture, 1, 1, kControlColor));
    // The pixels just outside and just inside the frame have the two background colours, which
    // holds the frame to a width of one pixel where they are sampled.
    QVERIFY(isColor(picture, area.right() + 1, area.center().y(), kControlColor));
    QVERIFY(isColor(picture, area.left() + 1, area.top() + 1, kBackColor));
    QVERIFY(isColor(picture, area.right() - 1, area.bottom() - 1, kBackColor));
    for (const QPoint& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        QVERIFY(isColor(picture, corner.x(), corner.y(), text));
    // The edges are walked from end to end, so a gap in the frame or a grid line or curve painted
    // over it would show.
    for (int x = area.left(); x <= area.right(); ++x) {
        QVERIFY(isColor(picture, x, area.top(), text));
        QVERIFY(isColor(picture, x, area.bottom(), text));
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QVERIFY(isColor(picture, area.left(), y, text));
        QVERIFY(isColor(picture, area.right(), y, text));
    }
}

void ChartPaintingTest::ticksGridAndLabelsAtTheSameValues()
{
    const auto chart = makeShownChart(QSize(966, 533));
    QVERIFY(chart);
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();
    const QColor text = chart->palette().color(QPalette::WindowText);

    // 10 and 50 are multiples of every step these axes can take here.
    const int y = chart->YGraphToImage(10.0);
    // The tick fills the four pixels next to the frame. The fifth must be free, or the mark would
    // run into the gap before the label.
    for (int x = area.left() - 4; x < area.left(); ++x)
        QVERIFY(isColor(picture, x, y, text));
    QVERIFY(!isColor(picture, area.left() - 5, y, text));
    int dots = 0;
    for (int x = area.left() + 1; x < area.right(); ++x)
        dots += isColor(picture, x, y, text);
    // A dotted line colours about every second pixel, and crossing grid lines add a few more. For
    // 900 inner pixels the bounds are 405 and 540, so neither a solid line nor a sparse one
    // passes.
    QVERIFY(dots >= (area.width() - 2) * 45 / 100 && dots <= (area.width() - 2) * 60 / 100);
    bool labelInk = false;
    // Text may be smoothed, so any dark pixel in the tick's row counts as a label. The search
    // stops before the gap and the tick, which would otherwise be taken for ink.
    for (int x = 4; x < area.left() - 6; ++x)
        labelInk = labelInk || picture.pixelColor(x, y).lightness() < 128;
    QVERIFY(labelInk);

    const int x = chart->XGraphToImage(50.0);
    for (int row = area.bottom() + 1; row <= area.bottom() + 4; ++row)
        QVERIFY(isColor(picture, x, row, text));
    QVERIFY(!isColor(picture, x, area.bottom() + 5, text));
    dots = 0;
    for (int row = area.top() + 1; row < area.bottom(); ++row)
        dots += isColor(picture, x, row, text);
    QVERIFY(dots >= (area.height() - 2) * 45 / 100 && dots <= (area.height() - 2) * 60 / 100);

    // No grid line where there is no label: just right of the data's start.
    int stray = 0;
    // This column is one pixel right of where 0 lies. A grid line in it would colour at least 45
    // percent of the rows, more than 200 in a plot 450 rows high, far above the limit below.
    for (int row = area.top() + 1; row < area.bottom(); ++row)
        stray += isColor(picture, area.left() + 5, row, text);
    QVERIFY(stray <= 25); // only where the horizontal grid lines cross
}

void ChartPaintingTest::viewRulesDecideTheMapping()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // The range 3 to 30 is narrower than the data, which runs from 1 to 54. The view has to take
    // in both, so the data decides here.
    chart->setBottomRange({3.0, 30.0, true, true});
    addSeries(*chart, kRed, {{1.0, 2.0}, {54.0, 3.0}});
    pictureOf(*chart);
    QCOMPARE(chart->visibleX().lo, 1.0);
    QCOMPARE(chart->visibleX().hi, 54.0);
    QCOMPARE(chart->XGraphToImage(1.0), chart->plotArea().left() + 4);
    QCOMPARE(chart->XGraphToImage(54.0), chart->plotArea().right() - 4);

    // The series go first, since their points would widen the range that is set next.
    chart->ClearSeries();
    // A range without width could not be mapped, as it would mean dividing by zero. It is opened
    // by 1 to each side, so 14.2 shows 13.2 to 15.2.
    chart->setBottomRange({14.2, 14.2, true, true});
    pictureOf(*chart);
    QCOMPARE(chart->XGraphToImage(13.2), chart->plotArea().left() + 4);
    QCOMPARE(chart->XGraphToImage(15.2), chart->plotArea().right() - 4);
}

void ChartPaintingTest::curvesAreClippedAndBrokenAtNotANumber_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("descending");
    // Thin solid pens are drawn pixel by pixel, others through QPainter.
    QTest::newRow("window's pen") << 2 << false;
    QTest::newRow("window's pen, points descending") << 2 << true;
    QTest::newRow("cosmetic pen") << 0 << false;
    QTest::newRow("wide pen") << 7 << false;
}

void ChartPaintingTest::curvesAreClippedAndBrokenAtNotANumber()
{
    QFETCH(int, width);
    QFETCH(bool, descending);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // The curve runs from 0 to 100 but only 20 to 80 shows, so both of its pieces cross an edge of
    // the plot and have to be cut there.
    chart->zoomTo({20.0, 80.0}, {5.0, 15.0});
    // Both orders give the same two pieces, 0 to 30 and 60 to 100, with the point that has no
    // number between them. The descending one makes sure that drawing does not rely on rising X
    // values.
    chart::TLineSeries* series =
        descending ? addSeries(*chart, kRed, {{100.0, 10.0}, {60.0, 10.0}, {std::nan(""), 10.0}, {30.0, 10.0}, {0.0, 10.0}})
                   : addSeries(*chart, kRed, {{0.0, 10.0}, {30.0, 10.0}, {std::nan(""), 10.0}, {60.0, 10.0}, {100.0, 10.0}});
    series->LinePen.setWidth(width);
    const QImage picture = pictureOf(*chart);
    const QRect interior = chart->plotArea().adjusted(1, 1, -1, -1);

    // Allows one row up or down, because a pen of even width cannot lie centred on a row of
    // pixels.
    const auto redNear = [&](double x) {
        const int px = chart->XGraphToImage(x);
        const int py = chart->YGraphToImage(10.0);
        return isColor(picture, px, py - 1, kRed) || isColor(picture, px, py, kRed)
               || isColor(picture, px, py + 1, kRed);
    };
    // 25 lies on the first piece, 70 on the second and 45 in the gap. Joining the neighbours
    // across the missing value would colour the last one.
    QVERIFY(redNear(25.0));
    QVERIFY(redNear(70.0));
    QVERIFY(!redNear(45.0));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Looks at every pixel outside the frame's inner side, the frame itself included, so
            // that the 7-pixel pen is clipped across its whole width and not just along its
            // middle.
            if (!interior.contains(x, y))
                QVERIFY2(!isColor(picture, x, y, kRed), qPrintable(QString("%1,%2").arg(x).arg(y)));
        }
    }
}

void ChartPaintingTest::pointMarkersOnlyWhenShown_data()
{
    QTest::addColumn<bool>("showPoints");
    QTest::newRow("shown") << true;
    QTest::newRow("not shown") << false;
}

void ChartPaintingTest::pointMarkersOnlyWhenShown()
{
    QFETCH(bool, showPoints);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QColor blue(0, 0, 255);
    // A lone point: no line to draw, only its marker.
    chart::TLineSeries* series = addSeries(*chart, kRed, {{50.0, 10.0}});
    // The marker's colour is made different from the pen's, which shows that markers take
    // SeriesColor and not the colour of the line.
    series->SeriesColor = blue;
    series->ShowPoints = showPoints;
    const QImage picture = pictureOf(*chart);
    const int x = chart->XGraphToImage(50.0);
    const int y = chart->YGraphToImage(10.0);
    QCOMPARE(isColor(picture, x, y, blue), showPoints);
    // Two pixels away on the diagonal, so a single dot at the point is not enough for a marker.
    QCOMPARE(isColor(picture, x + 2, y - 2, blue), showPoints);
    QVERIFY(!isColor(picture, x, y, kRed));
}

void ChartPaintingTest::afterDrawPaintsLastWithAWindowsFill_data()
{
    QTest::addColumn<bool>("reversedCorners");
    QTest::newRow("corners in order") << false;
    QTest::newRow("corners reversed") << true;
}

void ChartPaintingTest::afterDrawPaintsLastWithAWindowsFill()
{
    QFETCH(bool, reversedCorners);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    addSeries(*chart, kRed, {{0.0, 10.0}, {100.0, 10.0}});
    const QColor green(0, 255, 0);
    // From the control's corner over the frame and the curve: not clipped.
    const QRect fill(QPoint(2, 2), QPoint(chart->XGraphToImage(50.0), chart->YGraphToImage(9.0)));
    // The handler runs within the paint, after the chart's own drawing, which is why the fill may
    // cover the frame and the curve.
    QObject::connect(chart.get(), &TChart::afterDraw, chart.get(), [&](chart::IChartDrawer& drawer) {
        drawer.SetBrushParams(Qt::SolidPattern, green);
        // Without a pen no outline is drawn. An outline could colour the right and bottom edges,
        // which the checks below expect to be left out.
        drawer.SetPenParams(Qt::NoPen, green, 1);
        // Both orders have to colour the same pixels. The edges left out are those on the right
        // and at the bottom, whichever corner is named first.
        if (reversedCorners)
            drawer.FillRect(fill.right(), fill.bottom(), fill.left(), fill.top());
        else
            drawer.FillRect(fill.left(), fill.top(), fill.right(), fill.bottom());
        drawer.FillRect(300, 300, 300, 320); // no width: nothing
    });
    const QImage picture = pictureOf(*chart);

    QVERIFY(isColor(picture, 2, 2, green));
    // The fill includes its left and top edges and stops one pixel short of right and bottom: a
    // fill from 2 to 50 colours columns 2 to 49.
    QVERIFY(isColor(picture, fill.right() - 1, fill.bottom() - 1, green));
    QVERIFY(isColor(picture, chart->XGraphToImage(25.0), chart->YGraphToImage(10.0), green));
    QVERIFY(isColor(picture, chart->plotArea().left(), fill.top() + 10, green));
    QVERIFY(!isColor(picture, fill.right(), fill.top() + 1, green));
    QVERIFY(!isColor(picture, fill.left() + 1, fill.bottom(), green));
    QVERIFY(!isColor(picture, 1, 2, green));
    QVERIFY(!isColor(picture, 300, 310, green));
}

void ChartPaintingTest::repaintsFollowEveryCurveChange_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("pen colour") << 0;
    QTest::newRow("point appended") << 1;
    QTest::newRow("series replaced") << 2;
    // Same series, same number of points: only the clear tells them apart.
    QTest::newRow("points replaced in place") << 3;
}

void ChartPaintingTest::repaintsFollowEveryCurveChange()
{
    QFETCH(int, change);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QColor blue(0, 0, 255);
    chart::TLineSeries* series = addSeries(*chart, kRed, {{0.0, 10.0}, {50.0, 10.0}});
    // The first picture matters beyond the comparison: it gives the chart a finished curve picture
    // to reuse, and each change below must make it draw a new one.
    const QImage before = pictureOf(*chart);
    const QPoint onLine(chart->XGraphToImage(25.0), chart->YGraphToImage(10.0));
    const QPoint onNewPart(chart->XGraphToImage(75.0), chart->YGraphToImage(10.0));
    QVERIFY(isColor(before, onLine.x(), onLine.y(), kRed));
    QVERIFY(!isColor(before, onNewPart.x(), onNewPart.y(), kRed));

    // The pen is changed in place, without a call on the series or the chart, so the next paint
    // has to notice the difference by itself.
    if (change == 0) {
        series->LinePen.setColor(blue);
    } else if (change == 1) {
        series->AddXY(100.0, 10.0);
    } else if (change == 2) {
        chart->ClearSeries();
        addSeries(*chart, kRed, {{50.0, 10.0}, {100.0, 10.0}});
    } else {
        series->Clear();
        series->AddXY(50.0, 10.0);
        series->AddXY(100.0, 10.0);
    }
    const QImage after = pictureOf(*chart);
    // At 25 the line is blue after the pen change, red after the append and gone after both
    // replacements. At 75 it is red in every case but the pen change, which adds no points.
    QCOMPARE(isColor(after, onLine.x(), onLine.y(), blue), change == 0);
    QCOMPARE(isColor(after, onLine.x(), onLine.y(), kRed), change == 1);
    QCOMPARE(isColor(after, onNewPart.x(), onNewPart.y(), kRed), change != 0);
}

void ChartPaintingTest::addingPointsRepaints()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QSignalSpy painted(chart.get(), &TChart::afterDraw);
    chart::TLineSeries* series = addSeries(*chart, kRed, {});
    // Adding a series only asks for a repaint, which the event loop delivers later. QTRY_VERIFY
    // keeps the loop running until the paint comes or its time is up.
    QTRY_VERIFY(painted.count() > 0);
    // Forgets the paints so far, so that the next wait can end only on one that comes after the
    // new points.
    painted.clear();
    series->AddXY(10.0, 5.0);
    series->AddXY(90.0, 15.0);
    QTRY_VERIFY(painted.count() > 0);
    QCOMPARE(series->Count(), std::size_t(2));
    QCOMPARE(series->YValue(1), 15.0);
}

void ChartPaintingTest::clearSeriesDestroysThem()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // A QPointer turns null when its object is destroyed. This tells deleted series from ones that
    // were merely taken off the chart.
    QPointer<chart::TLineSeries> first = addSeries(*chart, kRed, {{1.0, 2.0}});
    QPointer<chart::TLineSeries> second = addSeries(*chart, kRed, {{3.0, 4.0}});
    QCOMPARE(chart->SeriesCount(), 2);
    QCOMPARE(chart->Series(1), second.data());
    chart->ClearSeries();
    QCOMPARE(chart->SeriesCount(), 0);
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

void ChartPaintingTest::hiddenCurveIsNotDrawnAndKeepsTheView()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QColor blue(0, 0, 255);
    addSeries(*chart, kRed, {{0.0, 10.0}, {50.0, 10.0}});
    // This curve alone takes the view to 200; the red one ends at 50.
    chart::TLineSeries* wide = addSeries(*chart, blue, {{0.0, 15.0}, {200.0, 15.0}});
    pictureOf(*chart);
    const QPoint onRed(chart->XGraphToImage(25.0), chart->YGraphToImage(10.0));
    const QPoint onBlue(chart->XGraphToImage(150.0), chart->YGraphToImage(15.0));

    wide->setVisible(false);
    QImage picture = pictureOf(*chart);
    QVERIFY(!wide->isVisible());
    QVERIFY(isColor(picture, onRed.x(), onRed.y(), kRed));
    QVERIFY(!isColor(picture, onBlue.x(), onBlue.y(), blue));
    // The hidden curve still counts for the view. Otherwise the axis would jump back to 100 and
    // every other curve would move when one is switched off.
    QCOMPARE(chart->visibleX().hi, 200.0);
    QCOMPARE(QPoint(chart->XGraphToImage(150.0), chart->YGraphToImage(15.0)), onBlue);

    // Vector devices get the curves as paths; a hidden one is left out there too.
    QPicture vector;
    {
        // The inner block ends the painter, and with it the recording, before the picture is
        // replayed.
        QPainter painter(&vector);
        chart->paint(painter);
    }
    // The recording is played onto a plain white image, so that the same pixel checks work for the
    // vector path as for the screen.
    QImage replayed(chart->size(), QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, vector);
    }
    QVERIFY(isColor(replayed, onRed.x(), onRed.y(), kRed));
    QVERIFY(!isColor(replayed, onBlue.x(), onBlue.y(), blue));

    wide->setVisible(true);
    picture = pictureOf(*chart);
    QVERIFY(isColor(picture, onBlue.x(), onBlue.y(), blue));
}

void ChartPaintingTest::removeSeriesDestroysOnlyThatOne()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QColor blue(0, 0, 255);
    QPointer<chart::TLineSeries> kept = addSeries(*chart, kRed, {{0.0, 10.0}, {50.0, 10.0}});
    QPointer<chart::TLineSeries> removed = addSeries(*chart, blue, {{0.0, 15.0}, {200.0, 15.0}});
    pictureOf(*chart);

    // The chart owns its series, so removing one destroys it and the pointer must not be used
    // afterwards.
    chart->RemoveSeries(removed);
    QVERIFY(removed.isNull());
    QCOMPARE(chart->SeriesCount(), 1);
    QCOMPARE(chart->Series(0), kept.data());
    const QImage picture = pictureOf(*chart);
    // Unlike a hidden curve, a removed one no longer counts for the view, which falls back from
    // 200 to 100.
    QCOMPARE(chart->visibleX().hi, 100.0);
    QVERIFY(isColor(picture, chart->XGraphToImage(25.0), chart->YGraphToImage(10.0), kRed));
    QVERIFY(!isColor(picture, chart->XGraphToImage(75.0), chart->YGraphToImage(15.0), blue));

    // A series that lives on the stack and was not added to this chart. The call has to leave it
    // alone, because deleting it would free memory that was never on the heap.
    chart::TLineSeries stranger(nullptr);
    chart->RemoveSeries(&stranger);
    QCOMPARE(chart->SeriesCount(), 1);
}

void ChartPaintingTest::curvesAddedOneByOneLookAsIfDrawnAtOnce_data()
{
    // applyChange compares these texts literally. A row whose text matches none of its branches
    // would change nothing and test the same as "none".
    QTest::addColumn<QString>("change");
    QTest::newRow("none") << "none";
    QTest::newRow("first pen") << "first pen";
    QTest::newRow("middle hidden") << "middle hidden";
    QTest::newRow("middle hidden, one more added") << "middle hidden, one more added";
    QTest::newRow("last removed") << "last removed";
    QTest::newRow("point on the first") << "point on the first";
    QTest::newRow("zoomed") << "zoomed";
}

// A load paints each new curve over the layer of those before it; whatever
// happens next, the picture is the one all of them drawn afresh give.
void ChartPaintingTest::curvesAddedOneByOneLookAsIfDrawnAtOnce()
{
    QFETCH(QString, change);
    const QColor colors[] = {kRed, QColor(0, 0, 255), QColor(0, 160, 0), QColor(120, 0, 120)};
    // Zigzags crossing one another, the third, thinner, right on the first,
    // so that the order of drawing shows.
    const auto build = [&](TChart& chart, bool pictureEach) {
        std::vector<chart::TLineSeries*> series;
        // The curves alternate between 4 and 15, the middle one 2 higher at 6 and 17. The third
        // has the same points as the first but is 1 pixel wide, so it covers only part of the
        // first one's line.
        for (int k = 0; k < 3; ++k) {
            series.push_back(addSeries(chart, colors[k], {}));
            for (int i = 0; i <= 100; i += 5)
                series.back()->AddXY(i, (k == 2 ? 0 : k) * 2.0 + ((i / 5) % 2 ? 15.0 : 4.0));
            if (k == 1) {
                series.back()->LinePen.setStyle(Qt::DashLine);
                series.back()->LinePen.setWidth(3);
            }
            if (k == 2)
                series.back()->LinePen.setWidth(1);
            // With a picture after each curve, the next one is painted on top of a finished layer.
            // Without it, the first picture has to draw all three at once.
            if (pictureEach)
                pictureOf(chart);
        }
        return series;
    };
    const auto applyChange = [&](TChart& chart, std::vector<chart::TLineSeries*>& series) {
        if (change == "first pen") {
            series[0]->LinePen.setColor(colors[3]);
        } else if (change.startsWith("middle hidden")) {
            // Two rows begin with this text and share the hiding; only the longer one also adds a
            // curve.
            series[1]->setVisible(false);
            if (change.endsWith("added"))
                addSeries(chart, colors[3], {{0.0, 20.0}, {100.0, 1.0}});
        } else if (change == "last removed") {
            chart.RemoveSeries(series[2]);
        } else if (change == "point on the first") {
            // The longer curve lies beneath the other two, so its new part cannot simply be
            // painted on top of the layer.
            series[0]->AddXY(100.0, 1.0);
        } else if (change == "zoomed") {
            chart.zoomTo({20.0, 60.0}, {2.0, 12.0});
        }
    };

    const auto oneByOne = makeShownChart();
    QVERIFY(oneByOne);
    std::vector<chart::TLineSeries*> grown = build(*oneByOne, true);
    // A picture is taken between hiding and adding, so that the new curve goes onto a layer
    // already drawn without the middle one. applyChange would do both steps before any paint.
    if (change == "middle hidden, one more added") {
        grown[1]->setVisible(false);
        pictureOf(*oneByOne);
        addSeries(*oneByOne, colors[3], {{0.0, 20.0}, {100.0, 1.0}});
    } else {
        applyChange(*oneByOne, grown);
    }

    const auto atOnce = makeShownChart();
    QVERIFY(atOnce);
    std::vector<chart::TLineSeries*> whole = build(*atOnce, false);
    applyChange(*atOnce, whole);

    // The two charts differ only in when they were painted, so any pixel that differs comes from a
    // layer that was kept when it should have been redrawn.
    QCOMPARE(pictureOf(*oneByOne), pictureOf(*atOnce));
}

void ChartPaintingTest::mouseMovesAndLeavingAreReported()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QSignalSpy moved(chart.get(), &TChart::mouseMoved);
    QSignalSpy left(chart.get(), &TChart::mouseLeft);
    QTest::mouseMove(chart.get(), chart->plotArea().center());
    QTest::mouseMove(chart.get(), QPoint(2, 3)); // outside the plotting area too
    QCOMPARE(moved.count(), 2);
    // The signal's second and third arguments are the pointer's column and row in the chart's own
    // pixels.
    QCOMPARE(moved.at(0).at(1).toInt(), chart->plotArea().center().x());
    QCOMPARE(moved.at(1).at(1).toInt(), 2);
    QCOMPARE(moved.at(1).at(2).toInt(), 3);
    // The leave event is sent by hand, as moving the pointer within the control does not cause
    // one.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chart.get(), &leave);
    QCOMPARE(left.count(), 1);
}

void ChartPaintingTest::valueAxisFollowsTheDataWhenNoRangeIsSet_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("phase") << -180.0 << 180.0;
    QTest::newRow("reactance") << -350.0 << 820.0;
    QTest::newRow("return loss, all below 0") << -42.5 << -0.3;
    QTest::newRow("impedance magnitude") << 3.2 << 1234.0;
    QTest::newRow("a few hundredths around 0") << -0.013 << 0.021;
}

void ChartPaintingTest::valueAxisFollowsTheDataWhenNoRangeIsSet()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    const auto chart = makeShownChart(QSize(966, 533));
    QVERIFY(chart);
    // A default range sets no bounds, so the value axis has to take them from the data alone and
    // hit its extremes exactly, without rounding out to the next tick.
    chart->setLeftRange(chart::AxisRange());
    addSeries(*chart, kRed, {{0.0, lo}, {50.0, hi}, {100.0, (lo + hi) / 2}});
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();
    QCOMPARE(chart->visibleY().lo, lo);
    QCOMPARE(chart->visibleY().hi, hi);
    QCOMPARE(chart->YGraphToImage(lo), area.bottom() - 4);
    QCOMPARE(chart->YGraphToImage(hi), area.top() + 4);

    // The tick marks left of the frame: evenly spaced multiples of a step of
    // 1, 2 or 5 times a power of ten, each with its label.
    const QColor text = chart->palette().color(QPalette::WindowText);
    std::vector<double> ticks;
    // Walks down a column that crosses the tick marks between frame and labels. The rows go from
    // top to bottom, so the collected values fall and the differences taken below are positive.
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        if (isColor(picture, area.left() - 2, y, text)) {
            ticks.push_back(chart->YImageToGraph(y));
            bool labelInk = false;
            for (int x = 0; x < area.left() - 6; ++x)
                labelInk = labelInk || picture.pixelColor(x, y).lightness() < 128;
            QVERIFY(labelInk);
        }
    }
    QVERIFY(ticks.size() >= 3);
    // Read back from whole pixels, the values are a pixel's worth off at most.
    const double pixel = chart->YImageToGraph(0) - chart->YImageToGraph(1);
    const double measured = ticks[0] - ticks[1];
    double step = 0.0;
    // The power of ten at or below the measured distance. For 49.8 it is 10 and the candidates are
    // 10, 20, 50 and 100, of which 50 fits. Ten times the decade is needed too: 99.6 also gives
    // 10, though the step is 100.
    const double decade = std::pow(10.0, std::floor(std::log10(measured)));
    for (double candidate : {decade, 2 * decade, 5 * decade, 10 * decade}) {
        // Both ticks were read from whole pixels and can each be one off, so their distance may be
        // two off. If no candidate fits, step stays 0 and the next check prints the measured
        // value.
        if (std::abs(candidate - measured) <= 2 * pixel)
            step = candidate;
    }
    QVERIFY2(step > 0.0, qPrintable(QString::number(measured)));
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Each tick has to be a multiple of the step, not just evenly spaced, so that marks at 3,
        // 13 and 23 would fail for a step of 10.
        QVERIFY(std::abs(ticks[i] - std::round(ticks[i] / step) * step) <= pixel);
        if (i > 0)
            QVERIFY(std::abs(ticks[i - 1] - ticks[i] - step) <= 2 * pixel);
    }
}

// What must keep its pixels (the band bars) reads them off the full view's
// mapping, which neither a zoom nor a pan moves.
void ChartPaintingTest::fullViewMappingStaysPutThroughZoomAndPan()
{
    const auto chart = makeShownChart(QSize(966, 533));
    QVERIFY(chart);
    chart->setLeftRange(chart::AxisRange());
    addSeries(*chart, kRed, {{0.0, -42.5}, {100.0, -0.3}});
    pictureOf(*chart);
    // Held by value, so it goes on giving the first full view while the chart's own mapping
    // changes below.
    const chart::AxisMapping full = chart->fullViewYMapping();
    QCOMPARE(full.toImage(-42.5), chart->YGraphToImage(-42.5));
    QCOMPARE(full.toImage(-0.3), chart->YGraphToImage(-0.3));

    chart->zoomTo({20.0, 30.0}, {-20.0, -10.0});
    pictureOf(*chart);
    // Makes sure that the zoom really moved the current mapping; otherwise the equalities that
    // follow would prove nothing.
    QVERIFY(chart->YGraphToImage(-20.0) != full.toImage(-20.0));
    QCOMPARE(chart->fullViewYMapping().toImage(-42.5), full.toImage(-42.5));
    QCOMPARE(chart->fullViewYMapping().toImage(-0.3), full.toImage(-0.3));

    const QPoint from = chart->plotArea().center();
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, from);
    // A purely vertical pan, because only the value axis is compared here.
    QTest::mouseMove(chart.get(), from + QPoint(0, 60));
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, from + QPoint(0, 60));
    pictureOf(*chart);
    QVERIFY(chart->isZoomed());
    QCOMPARE(chart->fullViewYMapping().toImage(-42.5), full.toImage(-42.5));
}

void ChartPaintingTest::pointsThatCannotBeDrawnStayOutOfTheView_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // The third column is the top of the expected view. The odd point has Y 9 in most rows, so the
    // view reaches 9 only where the point can be drawn and stays at 7 elsewhere.
    QTest::addColumn<QPointF>("odd");
    QTest::addColumn<int>("drawable");
    QTest::addColumn<double>("yHi");
    QTest::newRow("infinite x") << QPointF(inf, 9.0) << 3 << 7.0;
    QTest::newRow("minus infinite x") << QPointF(-inf, 9.0) << 3 << 7.0;
    QTest::newRow("x not a number") << QPointF(nan, 9.0) << 3 << 7.0;
    QTest::newRow("infinite y") << QPointF(15.0, inf) << 3 << 7.0;
    QTest::newRow("drawable") << QPointF(15.0, 9.0) << 4 << 9.0;
}

void ChartPaintingTest::pointsThatCannotBeDrawnStayOutOfTheView()
{
    QFETCH(QPointF, odd);
    QFETCH(int, drawable);
    QFETCH(double, yHi);
    // This chart has no ranges and is not shown, so its view comes from the points alone.
    TChart chart;
    chart::TLineSeries* series = addSeries(chart, kRed, {{10.0, 5.0}, odd, {20.0, 7.0}});
    // Comes after the odd point and goes back in X. It must count as drawable and leave the
    // extents as they are, which gives 3 drawable points, or 4 if the odd one is fine.
    series->AddXY(12.0, 5.0);
    QCOMPARE(series->drawableCount(), std::size_t(drawable));
    QCOMPARE(chart.visibleX().lo, 10.0);
    QCOMPARE(chart.visibleX().hi, 20.0);
    QCOMPARE(chart.visibleY().lo, 5.0);
    QCOMPARE(chart.visibleY().hi, yHi);
}

void ChartPaintingTest::replacedPointsAreTheWholeNewCurve()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* series = addSeries(*chart, kRed, {{10.0, 5.0}, {20.0, 5.0}});
    const std::size_t clearCount = series->clearCount();

    // The first list holds the X values, the second the Y values. The third point is at infinity,
    // and the last steps back from 40 to 35, so the points are neither finite nor ascending.
    series->replacePoints({30.0, 40.0, std::numeric_limits<double>::infinity(), 35.0}, {2.0, 3.0, 4.0, 6.0});
    QCOMPARE(series->Count(), std::size_t(4));
    QCOMPARE(series->xs().toVector(), std::vector<double>({30.0, 40.0, std::numeric_limits<double>::infinity(), 35.0}));
    // The extents leave the infinite point out: X ends at 40 and not at infinity. Count still
    // includes it, drawableCount does not.
    QCOMPARE(series->xExtent().min(), 30.0);
    QCOMPARE(series->xExtent().max(), 40.0);
    QCOMPARE(series->yExtent().max(), 6.0);
    QCOMPARE(series->drawableCount(), std::size_t(3));
    QVERIFY(!series->isAscendingAndFinite());
    // A changed count is the sign that the points were replaced. Their number alone would not show
    // it if the new curve had as many as the old.
    QVERIFY(series->clearCount() != clearCount);

    // The new curve is drawn where it lies, the old one nowhere.
    const QImage picture = pictureOf(*chart);
    const auto redNear = [&](double x, double y) {
        const int column = chart->XGraphToImage(x);
        const int row = chart->YGraphToImage(y);
        for (int dy = -1; dy <= 1; ++dy)
            if (isColor(picture, column, row + dy, kRed))
                return true;
        return false;
    };
    // The first two points join (30, 2) to (40, 3), so the line passes 2.5 at X 35. The last point
    // stands alone behind the infinite one.
    QVERIFY(redNear(35.0, 2.5));
    QVERIFY(!redNear(15.0, 5.0));
}

void ChartPaintingTest::curvesWithoutMemoryForTheirLayerAreReported()
{
    TChart chart;
    addSeries(chart, kRed, {{10.0, 5.0}, {20.0, 7.0}});
    QImage target(200, 100, QImage::Format_RGB32);
    {
        // Each block ends its painter before the next one begins on the same image, since a device
        // can have only one active painter.
        QPainter painter(&target);
        chart.resize(200, 100);
        chart.paint(painter);
    }
    QVERIFY(chart.paintedWhole());
    {
        // The curve layer is as large as the plotting area: a petabyte here.
        QPainter painter(&target);
        // QWIDGETSIZE_MAX is 16777215, so the area comes to about 2.8e14 pixels, or 1.1e15 bytes
        // at 4 bytes each. The allocation fails, and the paint has to go on without the layer and
        // say so.
        chart.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        chart.paint(painter);
    }
    QVERIFY(!chart.paintedWhole());
    {
        QPainter painter(&target);
        chart.resize(200, 100);
        chart.paint(painter);
    }
    // The flag speaks of the latest paint only, so one failure must not stick once the chart has a
    // normal size again.
    QVERIFY(chart.paintedWhole());
}

void ChartPaintingTest::breaksLookLikeGapsButKeepTheirPoints_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dashed");
    QTest::newRow("window's pen") << 2 << false;
    QTest::newRow("dashed, as the X line") << 2 << true;
    QTest::newRow("wide pen, through QPainter") << 7 << false;
}

// A phase that wraps round used to be broken by a point without a value
// between the two; a break draws the same, without the point.
void ChartPaintingTest::breaksLookLikeGapsButKeepTheirPoints()
{
    QFETCH(int, width);
    QFETCH(bool, dashed);
    std::vector<double> xs, ys, gappedXs, gappedYs;
    std::vector<std::size_t> breaks;
    for (int i = 0; i < 300; ++i) {
        const double x = i / 3.0;
        const double y = 2.0 + std::fmod(i * 0.37, 17.0);
        // The sawtooth falls back whenever i * 0.37 passes a multiple of 17. The first time is at
        // i = 46, where 17.02 leaves 0.02 after 16.65.
        if (i > 0 && std::fmod(i * 0.37, 17.0) < std::fmod((i - 1) * 0.37, 17.0)) {
            // Taken before the point is added, so it is the index of the first point after the
            // break: 46 for the first one. The other list gets an extra point without a value at
            // the same place.
            breaks.push_back(xs.size());
            gappedXs.push_back(x);
            gappedYs.push_back(std::nan(""));
        }
        xs.push_back(x);
        ys.push_back(y);
        gappedXs.push_back(x);
        gappedYs.push_back(y);
    }
    // Guards the test itself: with no breaks, all three pictures would be the same.
    QVERIFY(breaks.size() > 3);
    // Each picture comes from a new chart, so no layer or view of one can affect another.
    const auto pictureWith = [&](chart::SeriesPoints points) {
        const auto chart = makeShownChart();
        chart::TLineSeries* series = addSeries(*chart, kRed, {});
        series->LinePen.setWidth(width);
        if (dashed)
            series->LinePen.setStyle(Qt::DashLine);
        series->replacePoints(std::move(points));
        return pictureOf(*chart);
    };
    const QImage withBreaks =
        pictureWith(chart::summarisePoints(chart::LineValues(xs), chart::LineValues(ys), breaks));
    const QImage withGaps = pictureWith(chart::summarisePoints(chart::LineValues(gappedXs), chart::LineValues(gappedYs)));
    QVERIFY(withBreaks == withGaps);
    // Without the breaks the line joins top and bottom at each wrap and must look different, which
    // shows that the breaks are drawn at all.
    QVERIFY(withBreaks != pictureWith(chart::summarisePoints(chart::LineValues(xs), chart::LineValues(ys))));
}

// A line over values it shares, every third double of a sweep's points say,
// draws them where they lie and keeps them as long as it shows them.
void ChartPaintingTest::sharedValuesAreReadWhereTheyLieAndKeptAlive()
{
    auto points = std::make_shared<std::vector<double>>();
    std::vector<double> xs, ys;
    for (int i = 0; i < 500; ++i) {
        xs.push_back(i * 0.2);
        ys.push_back(10.0 + 8.0 * std::sin(i * 0.05));
        // Each point takes three doubles: X, a filler of -7 and Y. A wrong step or offset would
        // pick up the filler and fail the comparisons below.
        points->insert(points->end(), {xs.back(), -7.0, ys.back()});
    }
    // A weak pointer watches the values without keeping them alive, so it can tell when the last
    // owner lets go.
    const std::weak_ptr<std::vector<double>> watched = points;
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* shared = addSeries(*chart, kRed, {});
    // Each LineValues takes the owner, the first value, the count and the step between values. The
    // vector must have its full size by now, as a later insert could move its values away from
    // these pointers.
    shared->replacePoints(chart::summarisePoints(chart::LineValues(points, points->data(), xs.size(), 3),
                                                 chart::LineValues(points, points->data() + 2, ys.size(), 3)));
    // Drops the test's own share. From here on only the series keeps the values, and reading them
    // below relies on that.
    points.reset();
    QVERIFY(!watched.expired());
    QCOMPARE(shared->xs().toVector(), xs);
    QCOMPARE(shared->ys().toVector(), ys);
    QVERIFY(shared->isAscendingAndFinite());
    const QImage sharedPicture = pictureOf(*chart);

    chart->RemoveSeries(shared);
    // Removing the series must free the values at once, so nothing else in the chart may still
    // hold a share of them.
    QVERIFY(watched.expired());
    // The same numbers as separate vectors have to give the same picture, so how the values lie in
    // memory does not show.
    addSeries(*chart, kRed, {})->replacePoints(xs, ys);
    QVERIFY(pictureOf(*chart) == sharedPicture);
}

void ChartPaintingTest::levelLineRunsAcrossUnderTheCurves()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart->setLeftRange({-3.0, 3.0, true, true});
    addSeries(*chart, kRed, {{40.0, 0.0}, {60.0, 0.0}});
    pictureOf(*chart);
    const int zeroRow = chart->YGraphToImage(0.0);
    const QColor text = chart->palette().color(QPalette::WindowText);
    // Requires every pixel between the frame's sides to have the text colour, apart from the curve
    // and 2 pixels around it. A dotted grid line at 0 therefore does not pass for a level line.
    const auto lineDrawn = [&](const QImage& picture) {
        const QRect area = chart->plotArea();
        for (int x = area.left() + 1; x < area.right(); ++x) {
            const bool onCurve = x >= chart->XGraphToImage(40.0) - 2 && x <= chart->XGraphToImage(60.0) + 2;
            if (!onCurve && !isColor(picture, x, zeroRow, text))
                return false;
        }
        return true;
    };
    QVERIFY(!lineDrawn(pictureOf(*chart)));

    chart->setLevelLines({0.0});
    const QImage picture = pictureOf(*chart);
    QVERIFY(lineDrawn(picture));
    // At 50 the curve lies exactly on the level line and must hide it, so the line has to be drawn
    // first.
    QVERIFY(isColor(picture, chart->XGraphToImage(50.0), zeroRow, kRed));

    // A line outside what shows draws nothing at the plot's edge.
    chart->setLevelLines({10.0});
    // The view goes from -3 to 3. The new list replaces the old one, so the line at 0 has to be
    // gone as well.
    QVERIFY(!lineDrawn(pictureOf(*chart)));
}

// A reload of every curve holds the curves' picture: new points wait for the
// release, while a zoom, which needs a new picture anyway, draws at once.
void ChartPaintingTest::heldPictureWaitsForNewPointsButNotForAZoom()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* series = addSeries(*chart, kRed, {{10.0, 5.0}, {90.0, 5.0}});
    chart->repaint();
    // These rows and the column stay valid until the zoom, because both sets of points lie within
    // the ranges and do not move the view.
    const int low = chart->YGraphToImage(5.0);
    const int high = chart->YGraphToImage(15.0);
    const int middle = chart->XGraphToImage(50.0);
    QVERIFY(isColor(pictureOf(*chart), middle, low, kRed));

    chart->holdCurvePicture(true);
    series->replacePoints({10.0, 90.0}, {15.0, 15.0});
    chart->repaint();
    QImage held = pictureOf(*chart);
    // The series already holds the points at 15, but the picture still shows them at 5 until the
    // hold ends.
    QVERIFY(isColor(held, middle, low, kRed));
    QVERIFY(!isColor(held, middle, high, kRed));

    chart->holdCurvePicture(false);
    chart->repaint();
    QImage released = pictureOf(*chart);
    QVERIFY(!isColor(released, middle, low, kRed));
    QVERIFY(isColor(released, middle, high, kRed));

    chart->holdCurvePicture(true);
    // The last picture has the curve at 15, outside the zoomed view of 1 to 10. Red at 5 can
    // therefore come only from the new points, drawn while the hold is still on.
    series->replacePoints({10.0, 90.0}, {5.0, 5.0});
    chart->zoomTo({0.0, 100.0}, {1.0, 10.0});
    chart->repaint();
    QVERIFY(isColor(pictureOf(*chart), chart->XGraphToImage(50.0), chart->YGraphToImage(5.0), kRed));
}

void ChartPaintingTest::pacedRepaintsComeNowAndThenAndTheLastAtOnce()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    PaintCounter counter(*chart);
    // One curve per pass of the event loop, as a load brings them.
    const auto addCurves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            addSeries(*chart, kRed, {{10.0, 2.0}, {90.0, 2.0}});
            // Lets the posted repaint through, so that each curve gets its own paint when pacing
            // is off. Without it, Qt would merge the requests of several curves into one.
            QCoreApplication::processEvents();
        }
    };

    addCurves(10);
    QCOMPARE(counter.paints, 10);

    chart->setRepaintsPaced(true);
    counter.paints = 0;
    QElapsedTimer adding;
    adding.start();
    addCurves(100);
    const qint64 took = adding.elapsed();
    // The limit follows the time that really passed, so a slow machine does not fail: about one
    // paint per 40 ms and two to spare. At 200 ms that is 7 paints for 100 curves.
    QVERIFY2(counter.paints <= took / 40 + 2,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(took)));

    addSeries(*chart, kRed, {{10.0, 15.0}, {90.0, 15.0}});
    // Drawn by the time the pacing ends: whoever then looks at the picture
    // or at its mapping finds the last curve.
    const int beforeRelease = counter.paints;
    // No event loop runs between adding the last curve and the check below, so ending the pacing
    // has to paint directly and not just ask for it.
    chart->setRepaintsPaced(false);
    QVERIFY(counter.paints > beforeRelease);
    QVERIFY(isColor(pictureOf(*chart), chart->XGraphToImage(50.0), chart->YGraphToImage(15.0), kRed));

    counter.paints = 0;
    addCurves(5);
    // One paint for each curve again, so the pacing has not left its delay behind.
    QCOMPARE(counter.paints, 5);
}

// This macro defines main(), so this test is a program of its own and cannot be linked together
// with another file that uses it.
QTEST_MAIN(ChartPaintingTest)
#include "chart_painting_test.moc"

