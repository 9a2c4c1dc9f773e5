/*
 * Feeds synthetic mouse, wheel, key and context-menu events to a chart and checks the view,
 * cursor, signals and pixels they leave behind. Each test takes its own chart from makeShownChart,
 * notes the view or mapping it needs before the gesture, then sends press, moves and release in
 * that order. A left drag down and to the right has to zoom, other left drags have to bring back
 * the full view, a right drag has to pan and a right click that stays put has to ask for the menu.
 * Where a changed view's pixels are checked, pictureOf runs first, so that the mapping read
 * afterwards belongs to a painted chart.
 */
#include "shown_chart.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using chart::Interval;
using chart::TChart;

namespace {

// Compares the bounds exactly, without a tolerance. That suits views that must hold the very
// doubles computed beforehand; the pan tests, where the view comes out of further arithmetic,
// allow 1e-9 instead.
bool sameInterval(const Interval& a, const Interval& b)
{
    return a.lo == b.lo && a.hi == b.hi;
}

// Sends one bare event and returns only once the chart has handled it. As Qt has it, button is the
// one that changed and buttons those still held after the event, so a move carries NoButton and a
// release of the last button leaves buttons empty.
void sendMouse(TChart& chart, QEvent::Type type, const QPoint& position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, chart.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &event);
}

} // namespace

// QtTest runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the slot of the same name without it. Renaming one of such a pair alone separates a test from
// its rows.
class ChartGesturesTest : public QObject {
    Q_OBJECT
private slots:
    void dragDownRightZoomsToTheCorners();
    void otherLeftDragsRestoreTheFullView_data();
    void otherLeftDragsRestoreTheFullView();
    void pressesThatStartNoGesture_data();
    void pressesThatStartNoGesture();
    void doubleClickStartsNoGesture();
    void zoomOutlineInvertsAndIsErased();
    void panMovesTheDataWithThePointer();
    void rightPressOutsideThePlotStartsNoPan();
    void movesDuringADragAreNotReported_data();
    void movesDuringADragAreNotReported();
    void zoomSurvivesDataAndRangeChanges_data();
    void zoomSurvivesDataAndRangeChanges();
    void escapeAndWheelLeaveTheGestureAlone();
    void rightClickWithoutMovingAsksForTheMenu_data();
    void rightClickWithoutMovingAsksForTheMenu();
    void menuKeyAsksForTheMenu();
    void fixedFullViewStaysWhateverTheData();
};

void ChartGesturesTest::dragDownRightZoomsToTheCorners()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QPoint first = chart->plotArea().topLeft() + QPoint(30, 20);
    const QPoint second = first + QPoint(120, 80);
    // The expected view is worked out before the press, since the zoom changes the mapping. Rows
    // grow downwards, so the lower corner, second, gives the smaller Y value.
    const Interval x{chart->XImageToGraph(first.x()), chart->XImageToGraph(second.x())};
    const Interval y{chart->YImageToGraph(second.y()), chart->YImageToGraph(first.y())};

    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, first);
    // A corner on the way. The next move has to replace it, or the view would end 40 by 10 pixels
    // from the press instead of 120 by 80.
    QTest::mouseMove(chart.get(), first + QPoint(40, 10));
    QTest::mouseMove(chart.get(), second);
    // The release point is not a corner: only the last move counts.
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, second + QPoint(50, 50));

    QVERIFY(chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), x));
    QVERIFY(sameInterval(chart->visibleY(), y));
    pictureOf(*chart);
    // The corners of the drag land 4 pixels inside the frame, the same inset the data has in the
    // full view.
    QCOMPARE(chart->XGraphToImage(x.lo), chart->plotArea().left() + 4);
    QCOMPARE(chart->YGraphToImage(y.hi), chart->plotArea().top() + 4);
}

// None of these moves goes both right and down by at least a pixel, which is what a zoom needs.
// The last two rows take the border cases, where one direction stays at zero.
void ChartGesturesTest::otherLeftDragsRestoreTheFullView_data()
{
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("up and left") << QPoint(-50, -40);
    QTest::newRow("up and right") << QPoint(50, -40);
    QTest::newRow("down and left") << QPoint(-50, 40);
    QTest::newRow("a click") << QPoint(0, 0);
    QTest::newRow("no height") << QPoint(60, 0);
    QTest::newRow("no width") << QPoint(0, 60);
}

void ChartGesturesTest::otherLeftDragsRestoreTheFullView()
{
    QFETCH(QPoint, moved);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // Starts from a zoomed view. From the full view, a chart that ignored the drag would pass as
    // well.
    chart->zoomTo({10.0, 20.0}, {2.0, 3.0});
    pictureOf(*chart);
    const QPoint press = chart->plotArea().center();

    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, press);
    // For the click row the move is (0, 0), so no move event is sent and the press is followed
    // directly by the release.
    if (!moved.isNull())
        QTest::mouseMove(chart.get(), press + moved);
    // The release lies down and to the right of the press in every row. If its position counted as
    // a corner, the chart would zoom here instead of going back.
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(30, 30));

    QVERIFY(!chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), Interval{0.0, 100.0}));
    QVERIFY(sameInterval(chart->visibleY(), Interval{1.0, 20.0}));
}

void ChartGesturesTest::pressesThatStartNoGesture_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("outside");
    QTest::newRow("left outside the plot") << Qt::LeftButton << Qt::KeyboardModifiers() << true;
    QTest::newRow("left with Shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("left with Ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("left with Alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("right outside the plot") << Qt::RightButton << Qt::KeyboardModifiers() << true;
    QTest::newRow("right with Shift") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("middle button") << Qt::MiddleButton << Qt::KeyboardModifiers() << false;
}

// Every row sends the same path, ending 60 right of and 50 below the centre, which would zoom or
// pan if the press had started anything. That nothing began shows in three ways: the move is
// reported, the view keeps its exact bounds and the cursor stays an arrow.
void ChartGesturesTest::pressesThatStartNoGesture()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, outside);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const Interval x = chart->visibleX();
    const Interval y = chart->visibleY();
    QSignalSpy moved(chart.get(), &TChart::mouseMoved);
    // Two pixels left of the frame at half height is still on the control but outside the plot, so
    // the chart gets the press and has to turn it down by position.
    const QPoint press = outside ? QPoint(chart->plotArea().left() - 2, chart->plotArea().center().y())
                                 : chart->plotArea().center();

    QTest::mousePress(chart.get(), button, modifiers, press);
    QTest::mouseMove(chart.get(), chart->plotArea().center() + QPoint(60, 50));
    QTest::mouseRelease(chart.get(), button, modifiers, chart->plotArea().center() + QPoint(60, 50));

    QCOMPARE(moved.count(), 1);
    QVERIFY(!chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), x));
    QVERIFY(sameInterval(chart->visibleY(), y));
    QCOMPARE(chart->cursor().shape(), Qt::ArrowCursor);
}

// The double-click event comes alone, without an ordinary press before it, so that only its own
// handling is tested. The move that follows has the left button held, just as in a drag, and must
// still be reported as a plain move.
void ChartGesturesTest::doubleClickStartsNoGesture()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QSignalSpy moved(chart.get(), &TChart::mouseMoved);
    const QPoint press = chart->plotArea().center();
    sendMouse(*chart, QEvent::MouseButtonDblClick, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(*chart, QEvent::MouseMove, press + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    sendMouse(*chart, QEvent::MouseButtonRelease, press + QPoint(40, 40), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(moved.count(), 1);
    QVERIFY(!chart->isZoomed());
}

void ChartGesturesTest::zoomOutlineInvertsAndIsErased()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QImage before = pictureOf(*chart);
    const QPoint first = chart->plotArea().topLeft() + QPoint(21, 31);
    const QPoint second = first + QPoint(101, 61);

    // The drag runs from the lower right corner to the upper left one. The outline has to show for
    // this direction too, although the release will not zoom, and so the picture afterwards can be
    // compared with the one before.
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseMove(chart.get(), first); // up-left: shown, then restores
    const QImage during = pictureOf(*chart);
    // A QRect made from two points includes both, so the box is 102 by 62 pixels and its outline
    // has 2 * (102 + 62) - 4 = 324 of them.
    const QRect box(first, second);
    int inverted = 0;
    int outline = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool onOutline = x == box.left() || x == box.right() || y == box.top() || y == box.bottom();
            const QRgb was = before.pixel(x, y);
            const QRgb now = during.pixel(x, y);
            if (onOutline) {
                ++outline;
                // Flips the colour bits and sets the alpha byte back to opaque: white 0xffffffff
                // turns into 0xff000000, black. The comparison adds 1 for each inverted pixel, so
                // the sum must equal the outline's length.
                inverted += now == (~was | 0xff000000u);
            } else {
                // Pixels within the box must not change at all, which rules out a filled or tinted
                // rubber band.
                QVERIFY2(now == was, qPrintable(QString("%1,%2 in %3,%4").arg(x).arg(y).arg(box.left()).arg(box.top())));
            }
        }
    }
    QCOMPARE(inverted, outline);
    // Reads as a condition: if the middle of the top edge was white before, it must be black now.
    // Where a grid dot or something else lay there, the check passes.
    QVERIFY(during.pixelColor(box.center().x(), box.top()) == QColor(Qt::black)
            || before.pixelColor(box.center().x(), box.top()) != QColor(Qt::white));
    QVERIFY(during.pixel(box.left() - 1, box.top()) == before.pixel(box.left() - 1, box.top()));

    // An up-left drag restores the full view, which was showing already, so the picture must match
    // the first one to the pixel. Any rest of the outline would break the comparison.
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, first);
    QVERIFY(pictureOf(*chart) == before);
}

void ChartGesturesTest::panMovesTheDataWithThePointer()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QRect area = chart->plotArea();
    const QPoint press = area.center();
    const double xUnderPress = chart->XImageToGraph(press.x());
    const double yUnderPress = chart->YImageToGraph(press.y());
    // Data per pixel, from two neighbouring columns. The mapping is linear, so it does not matter
    // that columns 0 and 1 lie outside the plot.
    const double xPerPixel = chart->XImageToGraph(1) - chart->XImageToGraph(0);
    const Interval xBefore = chart->visibleX();

    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, press);
    QCOMPARE(chart->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(chart.get(), press + QPoint(10, 5));
    // The pan ends 30 pixels right of the press, not 40: offsets counted from the press must not
    // be summed over the moves.
    QTest::mouseMove(chart.get(), press + QPoint(30, -20));
    pictureOf(*chart);
    // The pixel checks below hold only if the plot has not shifted, for instance through wider
    // labels.
    QCOMPARE(chart->plotArea(), area);
    QVERIFY(chart->isZoomed());
    // The data value that was under the pointer moved with it.
    QVERIFY(std::abs(chart->XImageToGraph(press.x() + 30) - xUnderPress) < 1e-9);
    QVERIFY(std::abs(chart->YImageToGraph(press.y() - 20) - yUnderPress) < 1e-9);
    // Moving the data right lowers the visible bounds. At 0.2 units per pixel, 30 pixels take the
    // low bound from 0 to -6, so a pan may go beyond the full view.
    QVERIFY(std::abs(chart->visibleX().lo - (xBefore.lo - 30 * xPerPixel)) < 1e-9);

    // The release is far from the last move and must not pan any further; it only ends the gesture
    // and gives the arrow back.
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, press + QPoint(200, 200));
    QCOMPARE(chart->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(chart->isZoomed());
    QVERIFY(std::abs(chart->visibleX().lo - (xBefore.lo - 30 * xPerPixel)) < 1e-9);
}

void ChartGesturesTest::rightPressOutsideThePlotStartsNoPan()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    // Entering the plot with the right button down must not start a pan late: the place of the
    // press decides.
    QTest::mouseMove(chart.get(), chart->plotArea().center());
    QTest::mouseMove(chart.get(), chart->plotArea().center() + QPoint(40, 40));
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, chart->plotArea().center());
    QVERIFY(!chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), Interval{0.0, 100.0}));
}

void ChartGesturesTest::movesDuringADragAreNotReported_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("zoom") << Qt::LeftButton;
    QTest::newRow("pan") << Qt::RightButton;
}

void ChartGesturesTest::movesDuringADragAreNotReported()
{
    QFETCH(Qt::MouseButton, button);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QSignalSpy moved(chart.get(), &TChart::mouseMoved);
    const QPoint press = chart->plotArea().center();
    QTest::mousePress(chart.get(), button, Qt::NoModifier, press);
    QTest::mouseMove(chart.get(), press + QPoint(20, 20));
    // Off the control: the chart keeps the mouse.
    QTest::mouseMove(chart.get(), QPoint(chart->width() + 30, chart->height() + 30));
    QTest::mouseMove(chart.get(), press + QPoint(40, 30));
    QTest::mouseRelease(chart.get(), button, Qt::NoModifier, press + QPoint(40, 30));
    QCOMPARE(moved.count(), 0);
    // A spot of its own per row: Qt drops a move to where the last row ended.
    const QPoint after = press + QPoint(41, 30 + static_cast<int>(button));
    // Left has the value 1 and right 2, so the rows end 31 and 32 pixels below the press. The
    // count of one shows that the release turned reporting on again.
    QTest::mouseMove(chart.get(), after);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(2).toInt(), after.y());
}

void ChartGesturesTest::zoomSurvivesDataAndRangeChanges_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("a series added") << 0;
    QTest::newRow("series cleared") << 1;
    QTest::newRow("bottom range set") << 2;
    QTest::newRow("left range set") << 3;
}

void ChartGesturesTest::zoomSurvivesDataAndRangeChanges()
{
    QFETCH(int, change);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // These points span just the full view, 0 to 100 by 1 to 20, so the zoom below starts from the
    // same mapping as without them.
    addSeries(*chart, Qt::red, {{0.0, 1.0}, {100.0, 20.0}});
    const QPoint first = chart->plotArea().center();
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseMove(chart.get(), first + QPoint(50, 30));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, first + QPoint(50, 30));
    QVERIFY(chart->isZoomed());
    const Interval x = chart->visibleX();
    const Interval y = chart->visibleY();

    switch (change) {
    // Reaches far outside the full view on both axes. It may widen what a later restore shows, but
    // not the zoomed view.
    case 0: addSeries(*chart, Qt::blue, {{-500.0, -3.0}, {900.0, 300.0}}); break;
    case 1: chart->ClearSeries(); break;
    case 2: chart->setBottomRange({1.0, 54.0, true, true}); break;
    default: chart->setLeftRange({0.0, 50.0, true, true}); break;
    }
    pictureOf(*chart);

    QVERIFY(chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), x));
    QVERIFY(sameInterval(chart->visibleY(), y));
    QCOMPARE(chart->XGraphToImage(x.lo), chart->plotArea().left() + 4);
}

void ChartGesturesTest::escapeAndWheelLeaveTheGestureAlone()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const QPoint first = chart->plotArea().center();
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseMove(chart.get(), first + QPoint(30, 30));
    QTest::keyClick(chart.get(), Qt::Key_Escape);
    // One wheel notch, 120 units, in the middle of the drag with the left button still held.
    QWheelEvent wheel(first, chart->mapToGlobal(first), QPoint(), QPoint(0, 120), Qt::LeftButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(chart.get(), &wheel);
    // The view stays unzoomed until the release, so this shows only that neither event ended the
    // drag in a zoom. The next move and the release prove that the drag is still alive.
    QVERIFY(!chart->isZoomed());
    QTest::mouseMove(chart.get(), first + QPoint(40, 40));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, first + QPoint(40, 40));
    QVERIFY(chart->isZoomed());
    // The full 100 units lie between 4 pixels inside each edge, which makes width - 1 - 8 pixel
    // steps. With a width of 509 that is 500 steps, so a drag of 40 pixels shows 8 units.
    QVERIFY(std::abs(chart->visibleX().hi - chart->visibleX().lo
                     - 40 * 100.0 / (chart->plotArea().width() - 1 - 8))
            < 1e-9);
}

// The positions are constants because no chart exists yet when the rows are made. One pixel of
// movement is enough to turn a click into a pan, while a drag from the margin gives neither a menu
// nor a pan.
void ChartGesturesTest::rightClickWithoutMovingAsksForTheMenu_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("panned");
    const QPoint inside(120, 90);
    const QPoint margin(1, 1);
    QTest::newRow("click in the plot") << inside << QPoint() << true << false;
    QTest::newRow("click on the margin") << margin << QPoint() << true << false;
    QTest::newRow("drag in the plot") << inside << QPoint(1, 0) << false << true;
    QTest::newRow("drag from the margin") << margin << QPoint(30, 30) << false << false;
}

void ChartGesturesTest::rightClickWithoutMovingAsksForTheMenu()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, moved);
    QFETCH(bool, menu);
    QFETCH(bool, panned);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    const Interval xBefore = chart->visibleX();
    QSignalSpy requests(chart.get(), &TChart::menuRequested);

    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, press);
    if (!moved.isNull())
        QTest::mouseMove(chart.get(), press + moved);
    QTest::mouseRelease(chart.get(), Qt::RightButton, Qt::NoModifier, press + moved);

    QCOMPARE(requests.count(), menu ? 1 : 0);
    // The signal carries the place of the click in the chart's own coordinates, not on the screen.
    if (menu)
        QCOMPARE(requests.first().first().toPoint(), press);
    QCOMPARE(chart->isZoomed(), panned);
    if (!panned)
        QVERIFY(sameInterval(chart->visibleX(), xBefore));
    QCOMPARE(chart->cursor().shape(), Qt::ArrowCursor);
}

void ChartGesturesTest::menuKeyAsksForTheMenu()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    QSignalSpy requests(chart.get(), &TChart::menuRequested);
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(), chart->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(chart.get(), &fromKeyboard);
    QCOMPARE(requests.count(), 1);
    // The platform's event for a mouse click is left to the click itself.
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(50, 50), chart->mapToGlobal(QPoint(50, 50)));
    QCoreApplication::sendEvent(chart.get(), &fromMouse);
    // Still one. A right click already asks on its own, so answering this event too would make two
    // requests for one click.
    QCOMPARE(requests.count(), 1);
}

void ChartGesturesTest::fixedFullViewStaysWhateverTheData()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // The bounds come reversed and have to be put in order. The axis given as nullopt keeps
    // following its range and data.
    chart->setFixedFullView(Interval{7.3, 7.0}, std::nullopt);
    pictureOf(*chart);
    QVERIFY(sameInterval(chart->visibleX(), Interval{7.0, 7.3}));
    QVERIFY(sameInterval(chart->visibleY(), Interval{1.0, 20.0}));
    // The data now reaches X 200 and Y 30. The fixed X view ignores that, while Y grows from 1 to
    // 20 into 1 to 30.
    addSeries(*chart, Qt::red, {{1.0, 30.0}, {200.0, 2.0}});
    pictureOf(*chart);
    QVERIFY(sameInterval(chart->visibleX(), Interval{7.0, 7.3}));
    QVERIFY(sameInterval(chart->visibleY(), Interval{1.0, 30.0}));

    // Zoomed inside it, a click comes back to it.
    chart->zoomTo({7.1, 7.2}, {2.0, 3.0});
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, chart->plotArea().center());
    QVERIFY(!chart->isZoomed());
    QVERIFY(sameInterval(chart->visibleX(), Interval{7.0, 7.3}));

    // The roles are swapped: X is released and spans its range together with the data, 0 to 200,
    // and Y is pinned to 1 to 3 although the data goes up to 30.
    chart->setFixedFullView(std::nullopt, Interval{1.0, 3.0});
    pictureOf(*chart);
    QVERIFY(sameInterval(chart->visibleX(), Interval{0.0, 200.0}));
    QVERIFY(sameInterval(chart->visibleY(), Interval{1.0, 3.0}));
    QCOMPARE(chart->YGraphToImage(3.0), chart->plotArea().top() + 4);
}

// The test class is declared in this .cpp, so the output of moc has to be included here as well,
// after the class.
QTEST_MAIN(ChartGesturesTest)
#include "chart_gestures_test.moc"
