/*
 * Drives the main window with synthetic mouse and key events and compares the marker set, the
 * chart's marker lines and the two tables with figures worked out in the tests. Small sweeps are
 * written to files and loaded through m_window; the load order gives a curve its legend index and
 * its row within a marker or a band. Helpers turn frequencies into pixels and back, so a clicked
 * marker is expected at the frequency of its pixel column, while one added through the set keeps
 * the exact number. Tables and menus catch up through the event loop, so tests call settle() or a
 * QTRY macro before they read results.
 */
#include "app_test_support.h"

#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/curves/shown_points.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/tables/band_table_control.h"
#include "app/tables/table_window.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/band_plan.h"
#include "rf/band_readings.h"
#include "rf/reflection_quantities.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <complex>
#include <optional>

using app::View;
using testsupport::answerSaveDialog;
using testsupport::chooseFromMenu;
using testsupport::hoverTo;
using testsupport::SaveDialogSeen;

// QFETCH and addColumn carry a View through QVariant, which needs the type declared to the
// meta-type system. The macro specializes a Qt template, so it has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(app::View)

namespace {

// Curve a: 6.9 ... 7.3 MHz, lowest at 7.1. Curve b: 7.05 ... 7.4 MHz,
// lowest at 7.25. A marker at 7.0 finds b without a value; at 7.15 a lies
// between two points and b on one.
const QByteArray sweepA = "# MHz S RI R 50\n"
                          "6.9 0.5 0\n"
                          "7.0 0.3 0.1\n"
                          "7.1 0.05 0\n"
                          "7.2 0.2 -0.1\n"
                          "7.3 0.4 0.2\n";
// In VSWR the lowest points are 1.11 for a (|S11| 0.05) and 1.04 for b (|S11| 0.02). Several tests
// count on b's being the lower of the two yet lying at 7.25, so changing a number here changes
// which curve they expect as best.
const QByteArray sweepB = "# MHz S RI R 50\n"
                          "7.05 0.2 0\n"
                          "7.15 0.1 0.1\n"
                          "7.25 0.02 0\n"
                          "7.4 0.6 0\n";
// Only the 20 m band.
const QByteArray sweepC = "# MHz S RI R 50\n"
                          "14.0 0.3 0\n"
                          "14.2 0.1 0\n"
                          "14.35 0.3 0\n";

// An absent value reads "-", the same sign the tables put in a cell without a number, so an
// expected row can be built without asking first whether a value exists.
QString fixed(std::optional<double> value, int decimals)
{
    return value ? QString::fromStdString(app::formatFixed(*value, decimals, '.')) : QStringLiteral("-");
}

// What the marker table must show for a reflection, as its cells read.
QStringList readingOf(std::optional<std::complex<double>> gamma)
{
    // Four dashes, one for each of VSWR, return loss, R and X, so the list has the same length
    // with and without a reflection and the columns after it stay in place.
    if (!gamma)
        return {"-", "-", "-", "-"};
    // R and X are taken against 50 ohms, the reference in the header line of the test sweeps.
    return {fixed(rf::vswr(*gamma), 2), fixed(rf::returnLoss(*gamma), 2), fixed(rf::resistance(*gamma, 50.0), 2),
            fixed(rf::reactance(*gamma, 50.0), 2)};
}

} // namespace

// Markers placed, moved and removed through the mouse, the keys and the
// chart's menu; the marker table and the band table with their values, and
// how they follow the curves.
class TestMarkers : public testsupport::WindowTest {
    Q_OBJECT
private:
    // These accessors go through m_window on each call and keep no pointer between calls, which
    // matters in tests that call restartWindow() halfway.
    chart::TChart* chart() const { return m_window->Chart1; }
    app::MarkerControl& control() const { return *m_window->markers(); }
    app::MarkerSet& markers() const { return control().markers(); }
    app::TableWindow& markerTable() const { return *control().table(); }

    // a is loaded before b, so legend entry 0 is a and entry 1 is b; tests address the curves by
    // these numbers. The load finishes in the background, hence the wait before anything reads the
    // curves.
    void loadAB()
    {
        m_window->loadFiles({m_files->write("a.s1p", sweepA), m_files->write("b.s1p", sweepB)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        chart()->repaint();
    }
    // qWait runs the event loop for about a millisecond so that timers and queued calls come due,
    // processEvents takes what those have posted, and repaint() draws at once where update() would
    // only queue a paint.
    void settle()
    {
        QTest::qWait(1);
        QCoreApplication::processEvents();
        chart()->repaint();
    }
    // A height for clicks where only the frequency matters. It is not chosen to meet or miss a
    // curve, so tests that need a certain curve use pixelOfPoint() instead.
    int plotMiddleY() const { return chart()->plotArea().center().y(); }
    // The result is a whole pixel, so frequencyOf(pixelOf(f)) is in general close to f but not
    // equal to it. Expectations for markers placed by mouse must go through both functions.
    int pixelOf(double frequency) const { return chart()->XGraphToImage(frequency); }
    // The frequency the chart gives a pixel column.
    double frequencyOf(int x) const { return chart()->XImageToGraph(x); }
    // The order is that of the set, which goes by marker number and not by frequency or by time of
    // placing.
    std::vector<double> markerFrequencies() const
    {
        std::vector<double> frequencies;
        for (const app::Marker& marker : markers().markers())
            frequencies.push_back(marker.frequency);
        return frequencies;
    }
    // Each cell in the row needs an item: QTableWidget::item() returns null for a cell that was
    // never set, and the text is read without a check.
    QStringList tableRow(const app::TableWindow& window, int row) const
    {
        QStringList cells;
        for (int column = 0; column < window.table()->columnCount(); ++column)
            cells << window.table()->item(row, column)->text();
        return cells;
    }
    // The marker table is a window of its own and may have become the active one. Shortcuts answer
    // in the active window, so the main window is activated and waited for before the key is sent.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
        settle();
    }
    // The answer to the menu is arranged before the click, because the menu takes over the event
    // loop once it is open. The click goes to the window handle, so Qt itself derives the context
    // menu event from it; that is why the position is mapped to window coordinates.
    void rightClickAt(const QPoint& at, const QString& choice)
    {
        QStringList seen;
        chooseFromMenu(choice, seen);
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, chart()->mapTo(m_window.get(), at));
        QTRY_VERIFY(!seen.isEmpty());
        QVERIFY(seen.contains(choice));
        settle();
    }
    // The same order as rightClickAt(), but on the table's own window. Choosing an entry toggles
    // it: a column that is shown goes away, a hidden one appears. Position (5, half the height)
    // lies within the first header section.
    void chooseInHeaderMenu(const QString& choice)
    {
        QStringList seen;
        chooseFromMenu(choice, seen);
        QHeaderView* header = markerTable().table()->horizontalHeader();
        QTest::mouseClick(markerTable().windowHandle(), Qt::RightButton, {},
                          header->mapTo(&markerTable(), QPoint(5, header->height() / 2)));
        QTRY_VERIFY(!seen.isEmpty());
        QVERIFY2(seen.contains(choice), qPrintable(seen.join(',')));
        settle();
    }
    // The pixel of point `index` of a curve's line.
    QPoint pixelOfPoint(const chart::TLineSeries& line, std::size_t index) const
    {
        // Both coordinates come from the line as drawn, so this also works on the Smith chart,
        // where x is not a frequency.
        return {chart()->XGraphToImage(line.xs()[index]), chart()->YGraphToImage(line.ys()[index])};
    }

private slots:
    // The three ways share one test body, so they have to end in the same marker, the same label
    // and the same table.
    void placesAMarkerAtThePointersFrequency_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("middle click") << "middle";
        QTest::newRow("M key") << "key";
        QTest::newRow("chart menu") << "menu";
    }
    // A marker belongs to the pixel column under the pointer, so the expected frequency is
    // frequencyOf(at.x()) and not 7.15 itself.
    void placesAMarkerAtThePointersFrequency()
    {
        QFETCH(QString, way);
        loadAB();
        QVERIFY(!markerTable().isVisible());
        const QPoint at(pixelOf(7.15), plotMiddleY());
        // The middle click and the menu carry their own position. A key press has none, so the
        // pointer is moved to the place first and M uses where it rests.
        if (way == "middle") {
            QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, at);
        } else if (way == "key") {
            hoverTo(chart(), at);
            press(Qt::Key_M);
        } else {
            rightClickAt(at, QStringLiteral("Add &marker"));
        }
        settle();
        QCOMPARE(markerFrequencies(), std::vector<double>({frequencyOf(at.x())}));
        QCOMPARE(chart()->markerLines().size(), std::size_t(1));
        QCOMPARE(chart()->markerLines()[0].label, QStringLiteral("1"));
        // The first marker opens the table: one row per visible curve.
        QTRY_VERIFY(markerTable().isVisible());
        // One marker and two visible curves give two rows in load order, so row 1 belongs to b.
        QCOMPARE(markerTable().table()->rowCount(), 2);
        QCOMPARE(tableRow(markerTable(), 1)[1], QStringLiteral("b.s1p"));
    }

    // Covers two refusals: a click in the middle of the chart while no curve is loaded, and a
    // click at (1, 1), inside the widget but left of and above the plot area. Neither may open the
    // table.
    void noMarkerOutsideThePlotOrWithoutCurves()
    {
        QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, chart()->rect().center());
        loadAB();
        QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
        settle();
        QVERIFY(markers().isEmpty());
        QVERIFY(!markerTable().isVisible());
    }

    // Nine clicks from 6.95 to 7.35 MHz in steps of 0.05 leave eight markers; the ninth is ignored
    // and replaces none of the others.
    void atMostEightNumberedFromTheLowestFree()
    {
        loadAB();
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, QPoint(pixelOf(6.95 + 0.05 * i), plotMiddleY()));
        QCOMPARE(markers().markers().size(), std::size_t(8));
        // The argument is a marker number, not an index. It takes away the third marker, clicked
        // near 7.05 MHz, and leaves 3 as the lowest free number.
        markers().remove(3);
        QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, QPoint(pixelOf(7.33), plotMiddleY()));
        std::vector<int> numbers;
        for (const app::Marker& marker : markers().markers())
            numbers.push_back(marker.number);
        // The numbers come out in ascending order although 3 was given last, so the set puts a new
        // marker at the place of its number. The check on index 2 below confirms that it is the
        // one at 7.33.
        QCOMPARE(numbers, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(markers().markers()[2].frequency, frequencyOf(pixelOf(7.33)));
    }

    // The same left-button gesture has two meanings, decided by where it starts: on a marker's
    // line it moves the marker and must not zoom, elsewhere it zooms and must not move a marker.
    void leftDragOnALineMovesItAndElsewhereZooms()
    {
        loadAB();
        markers().add(7.15);
        settle();
        const int from = pixelOf(7.15);
        const int to = pixelOf(7.25);
        // The press lands one pixel beside the line, so grabbing has to allow a small distance.
        // The marker still ends exactly at the pointer's column; the offset of one pixel is not
        // carried along.
        QTest::mousePress(chart(), Qt::LeftButton, Qt::NoModifier, QPoint(from + 1, plotMiddleY()));
        // Four moves at a quarter, half, three quarters and the whole way, as a hand would make
        // them. The last one lands exactly on `to`, because the multiplication comes before the
        // integer division.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(chart(), QPoint(from + (to - from) * step / 4, plotMiddleY()));
        QTest::mouseRelease(chart(), Qt::LeftButton, Qt::NoModifier, QPoint(to, plotMiddleY()));
        settle();
        QVERIFY(!chart()->isZoomed());
        const std::vector<double> moved{frequencyOf(to)};
        QCOMPARE(markerFrequencies(), moved);
        // The table follows the drag.
        QTRY_COMPARE(tableRow(markerTable(), 0)[2], fixed(frequencyOf(to), 3));

        // 6.95 MHz is well away from the marker, now near 7.25, so this press starts a zoom
        // rectangle of 40 by 40 pixels that ends at the middle height.
        const QPoint start(pixelOf(6.95), plotMiddleY() - 40);
        QTest::mousePress(chart(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(chart(), start + QPoint(40, 40));
        QTest::mouseRelease(chart(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 40));
        settle();
        QVERIFY(chart()->isZoomed());
        QCOMPARE(markerFrequencies(), moved);
    }

    // 7.1 lies midway between the two markers and is too far from both, so Delete does nothing
    // there. Two pixels left of 7.2 is near enough, and only that marker goes.
    void deleteRemovesTheMarkerUnderThePointer()
    {
        loadAB();
        markers().add(7.0);
        markers().add(7.2);
        settle();
        hoverTo(chart(), QPoint(pixelOf(7.1), plotMiddleY()));
        press(Qt::Key_Delete);
        QCOMPARE(markers().markers().size(), std::size_t(2));
        hoverTo(chart(), QPoint(pixelOf(7.2) - 2, plotMiddleY()));
        press(Qt::Key_Delete);
        QCOMPARE(markerFrequencies(), std::vector<double>({7.0}));
        QCOMPARE(chart()->markerLines().size(), std::size_t(1));
    }

    void removeAllAndClearPlotLeaveTheDefaultPicture()
    {
        loadAB();
        // Taken after the curves are loaded and before any marker exists, as the picture to get
        // back to pixel for pixel.
        const QImage before = chart()->grab().toImage();
        markers().add(7.1);
        settle();
        // Makes sure that a marker changes the picture at all; without this the comparison after
        // the removal would pass even if nothing were ever drawn.
        QVERIFY(chart()->grab().toImage() != before);
        rightClickAt(chart()->plotArea().center(), QStringLiteral("Remove &all markers"));
        QVERIFY(markers().isEmpty());
        QCOMPARE(chart()->grab().toImage(), before);

        markers().add(7.1);
        // Clicking Button2 has to empty both the marker set and the lines the chart holds, since
        // the chart keeps its own list of what it draws.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        settle();
        QVERIFY(markers().isEmpty());
        QVERIFY(chart()->markerLines().empty());
    }

    // The marker is added as a number, not through a pixel, so it has to come back as exactly
    // 7.15. Ctrl+6 goes to the Smith chart, which has no marker lines, and Ctrl+1 back to a view
    // over frequency, where the line must reappear.
    void markersKeepTheirFrequencyThroughZoomViewsAndReload()
    {
        loadAB();
        markers().add(7.15);
        chart()->zoomTo({7.1, 7.3}, {1.0, 3.0});
        press(Qt::Key_6, Qt::ControlModifier);
        press(Qt::Key_1, Qt::ControlModifier);
        m_window->reloadFiles();
        QVERIFY(testsupport::waitForLoads(*m_window));
        settle();
        QCOMPARE(markerFrequencies(), std::vector<double>({7.15}));
        QCOMPARE(chart()->markerLines().size(), std::size_t(1));
        QCOMPARE(chart()->markerLines()[0].x, 7.15);
    }

    // Three markers and two curves make six rows, grouped by marker number: rows 0 and 1 for 7.15,
    // 2 and 3 for 7.0, 4 and 5 for 7.5.
    void tableReadsTheInterpolatedReflection()
    {
        loadAB();
        markers().add(7.15);
        markers().add(7.0);
        markers().add(7.5);
        settle();
        QTRY_COMPARE(markerTable().table()->rowCount(), 6);
        // 7.15 lies halfway between a's points at 7.1 and 7.2; b has a point
        // there; a is nearer to a match.
        const std::complex<double> halfway = 0.5 * (std::complex<double>(0.05, 0) + std::complex<double>(0.2, -0.1));
        // The table interpolates the complex reflection, not the VSWR. Halfway gives 0.125 - 0.05i
        // with magnitude 0.135, a VSWR of 1.31; b's 0.1 + 0.1i has 0.141 and 1.33, so a is marked
        // best.
        QCOMPARE(tableRow(markerTable(), 0), QStringList({"1", "a.s1p", "7.150"}) + readingOf(halfway) + QStringList{"best"});
        QCOMPARE(tableRow(markerTable(), 1),
                 QStringList({"1", "b.s1p", "7.150"}) + readingOf(std::complex<double>(0.1, 0.1)) + QStringList{""});
        // At a point of a, which b does not reach.
        QCOMPARE(tableRow(markerTable(), 2),
                 QStringList({"2", "a.s1p", "7.000"}) + readingOf(std::complex<double>(0.3, 0.1)) + QStringList{"best"});
        // b starts at 7.05, so nothing is extrapolated down to 7.0 and the four readings are
        // dashes. A curve without a value cannot be best, which leaves a best with no rival.
        QCOMPARE(tableRow(markerTable(), 3), QStringList({"2", "b.s1p", "7.000"}) + readingOf(std::nullopt) + QStringList{""});
        // Beyond both: no best.
        QCOMPARE(tableRow(markerTable(), 5), QStringList({"3", "b.s1p", "7.500"}) + readingOf(std::nullopt) + QStringList{""});
        // Column 3 is the VSWR; its bold type goes with the word "best" in the last column.
        QVERIFY(markerTable().table()->item(0, 3)->font().bold());
        QVERIFY(!markerTable().table()->item(1, 3)->font().bold());
    }

    // Hiding a curve takes its rows out of the table, and a file that changes on disk changes the
    // values after a reload, both without touching the marker.
    void tableFollowsHideAndReload()
    {
        loadAB();
        markers().add(7.2);
        settle();
        QTRY_COMPARE(markerTable().table()->rowCount(), 2);
        // Entry 0 is a, so the one row left is b's and moves up to row 0.
        m_window->legend()->toggle(m_window->legend()->entry(0));
        QTRY_COMPARE(markerTable().table()->rowCount(), 1);
        QCOMPARE(tableRow(markerTable(), 0)[1], QStringLiteral("b.s1p"));

        QByteArray changed = sweepB;
        // The text has to match the line in sweepB exactly; if it did not, replace() would change
        // nothing and the reload would bring back the old values.
        changed.replace("7.25 0.02 0", "7.25 0.5 0");
        m_files->write("b.s1p", changed);
        m_window->reloadFiles();
        QVERIFY(testsupport::waitForLoads(*m_window));
        // 7.2 lies between 7.15 and 7.25, now at (0.5, 0).
        const std::complex<double> between = std::complex<double>(0.1, 0.1) + 0.5 * (std::complex<double>(0.5, 0) - std::complex<double>(0.1, 0.1));
        // The reflection halfway is now 0.3 + 0.05i, a VSWR of about 1.87, where the old file gave
        // about 1.17. The retry is needed because the table may refresh after the load has
        // finished.
        QTRY_COMPARE(tableRow(markerTable(), 0)[3], readingOf(between)[0]);
    }

    // The header's menu adds and takes away columns; the choice holds for
    // the next start, and Copy takes the columns shown.
    void columnsChosenInTheHeaderMenuAndKept()
    {
        // At the start the table shows VSWR, return loss, R and X. Choosing Q and L/C adds
        // columns, while choosing R takes the shown column away.
        loadAB();
        markers().add(7.15);
        settle();
        QTRY_VERIFY(markerTable().isVisible());
        // The header menu is opened by a click on the table's window handle, which needs the
        // window to be on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&markerTable()));
        for (const QString& choice : {QStringLiteral("Q"), QStringLiteral("L/C"), QStringLiteral("R")})
            chooseInHeaderMenu(choice);
        // The order of the columns is fixed and does not follow the order of the choices. L/C is
        // one entry in the menu but stands for two columns, Ls and Cs.
        const QStringList headers{"Marker", "Curve", "MHz", "VSWR", "Return loss (dB)", "X (ohm)", "Q",
                                  "Ls (\u00b5H)", "Cs (pF)", "Best"};
        QTRY_COMPARE(markerTable().content().headers, headers);
        // a lies below the line there (a capacitor), b above it (a coil).
        const std::complex<double> halfway = 0.5 * (std::complex<double>(0.05, 0) + std::complex<double>(0.2, -0.1));
        const std::complex<double> b(0.1, 0.1);
        // The impedance is worked out here from the reflection, z = 50 (1 + gamma) / (1 - gamma),
        // so the expected cells do not lean on the rf functions under test.
        const auto z = [](std::complex<double> gamma) { return 50.0 * (1.0 + gamma) / (1.0 - gamma); };
        const double omega = 2.0 * M_PI * 7.15e6;
        // Columns 5 to 8 are X, Q, Ls and Cs. For a, z is about 63.9 - 6.5i: the negative
        // reactance gives a capacitor of about 3420 pF and no coil. Q uses the size of the
        // reactance, so it stays positive.
        QCOMPARE(tableRow(markerTable(), 0).mid(5, 4),
                 QStringList({fixed(z(halfway).imag(), 2), fixed(std::abs(z(halfway).imag()) / z(halfway).real(), 2),
                              "-", fixed(-1e12 / (omega * z(halfway).imag()), 1)}));
        QCOMPARE(tableRow(markerTable(), 1).mid(5, 4),
                 QStringList({fixed(z(b).imag(), 2), fixed(z(b).imag() / z(b).real(), 2),
                              fixed(1e6 * z(b).imag() / omega, 3), "-"}));
        QApplication::clipboard()->clear();
        QTest::mouseClick(markerTable().findChild<QPushButton*>("copyTable"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text().split('\n').value(0), headers.join('\t'));

        // The new window starts without curves and markers, so both are set up again; the choice
        // of columns alone has to survive.
        restartWindow();
        loadAB();
        markers().add(7.15);
        settle();
        QTRY_COMPARE(markerTable().content().headers, headers);
        // Taking every column away leaves it so, not the first ones back.
        for (const char* choice : {"VSWR", "Return loss", "X", "Q", "L/C"})
            chooseInHeaderMenu(choice);
        // R is not in the list because it was taken away before the restart, and choosing it would
        // bring it back. Marker, Curve, MHz and Best stay whatever is chosen.
        QTRY_COMPARE(markerTable().content().headers, QStringList({"Marker", "Curve", "MHz", "Best"}));
        restartWindow();
        loadAB();
        markers().add(7.15);
        settle();
        QTRY_COMPARE(markerTable().content().headers, QStringList({"Marker", "Curve", "MHz", "Best"}));
    }

    // `curve` is the legend index, `line` the index within that curve's lines and `point` the
    // point clicked. The clicked point is never the expected one, so a marker simply dropped at
    // the click would fail.
    void markerAtLowestVswrOfTheNearestCurveWithinWhatShows_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<double>("expected");
        QTest::newRow("a, whole view") << View::Vswr << 0 << 0 << 3 << false << 7.1;
        // Zoomed to 7.15 ... 7.35, a has points at 7.2 and 7.3. The answer is 7.2 (VSWR 1.58)
        // although the interpolated value at the left edge is lower (1.31), so only measured
        // points are candidates.
        QTest::newRow("a, zoomed past its lowest") << View::Vswr << 0 << 0 << 3 << true << 7.2;
        QTest::newRow("b, whole view") << View::Vswr << 1 << 0 << 0 << false << 7.25;
        // The click is on the reactance line, but the search still goes by the curve's VSWR; the
        // line only tells which curve is meant.
        QTest::newRow("b by its dashed X line") << View::ResistanceAndReactance << 1 << 1 << 0 << false << 7.25;
        QTest::newRow("a on the Smith chart") << View::Smith << 0 << 0 << 4 << false << 7.1;
        QTest::newRow("b on the Smith chart") << View::Smith << 1 << 0 << 1 << false << 7.25;
    }
    void markerAtLowestVswrOfTheNearestCurveWithinWhatShows()
    {
        QFETCH(View, view);
        QFETCH(int, curve);
        QFETCH(int, line);
        QFETCH(int, point);
        QFETCH(bool, zoomed);
        QFETCH(double, expected);
        loadAB();
        m_window->views()->setView(view);
        // Only the frequency range is narrowed; the full Y range keeps the clicked point in sight.
        // The click position is worked out after settle(), because pixels depend on the axes in
        // force.
        if (zoomed)
            chart()->zoomTo({7.15, 7.35}, chart()->fullViewY());
        settle();
        const app::Curve* target = m_window->legend()->entry(curve)->curve();
        const chart::TLineSeries& series = *target->lines()[std::size_t(line)];
        rightClickAt(pixelOfPoint(series, std::size_t(point)), QStringLiteral("Marker at &lowest VSWR"));
        QCOMPARE(markerFrequencies(), std::vector<double>({expected}));
    }

    // The Smith chart has no frequency axis, so a marker's vertical line makes no sense there and
    // a click has to find its frequency through the nearest point of a curve.
    void smithChartShowsRingsAndPlacesAtTheNearestPoint()
    {
        loadAB();
        markers().add(7.15);
        press(Qt::Key_6, Qt::ControlModifier);
        QVERIFY(chart()->markerLines().empty());
        const chart::TLineSeries& b = *m_window->legend()->entry(1)->series();
        // One pixel right of b's point at 7.25. The marker gets that point's exact frequency, so
        // it is compared with 7.25 itself and not with a pixel's frequency.
        QTest::mouseClick(chart(), Qt::MiddleButton, Qt::NoModifier, pixelOfPoint(b, 2) + QPoint(1, 0));
        settle();
        QCOMPARE(markerFrequencies(), std::vector<double>({7.15, 7.25}));
        // b has a point at 7.15, where marker 1 sits on this curve, so Delete finds marker 1 there
        // and leaves the one at 7.25.
        hoverTo(chart(), pixelOfPoint(b, 1));
        press(Qt::Key_Delete);
        QCOMPARE(markerFrequencies(), std::vector<double>({7.25}));
    }

    void tableCopiesAsTabsAndSavesAsCsv()
    {
        loadAB();
        markers().add(7.15);
        settle();
        QTRY_VERIFY(markerTable().isVisible());
        // Emptied first, so that text left from an earlier copy cannot satisfy the checks.
        QApplication::clipboard()->clear();
        QTest::mouseClick(markerTable().findChild<QPushButton*>("copyTable"), Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, the last line's end
        QCOMPARE(lines[0], QStringLiteral("Marker\tCurve\tMHz\tVSWR\tReturn loss (dB)\tR (ohm)\tX (ohm)\tBest"));
        QCOMPARE(lines[2], tableRow(markerTable(), 1).join('\t'));

        const QString target = m_files->path("markers.csv");
        SaveDialogSeen dialog;
        // Arranged before the click, since the dialog waits for an answer once it is open.
        // `dialog` records the name that was offered.
        answerSaveDialog(dialog, target, QStringLiteral("CSV file (*.csv)"));
        QTest::mouseClick(markerTable().findChild<QPushButton*>("saveTableCsv"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(target));
        QCOMPARE(dialog.offeredName, QStringLiteral("markers.csv"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> csv = file.readAll().split('\n');
        // The file starts with the UTF-8 byte order mark and its lines end in CR LF. Splitting at
        // the line feed leaves the carriage return at the end of each piece.
        QCOMPARE(csv[0], QByteArray("\xEF\xBB\xBF\"Marker\",\"Curve\",\"MHz\",\"VSWR\",\"Return loss (dB)\",\"R (ohm)\","
                                    "\"X (ohm)\",\"Best\"\r"));
        // Drops the carriage return before the split. Cutting at commas is enough here because no
        // field of this row contains one.
        const QList<QByteArray> fields = csv[2].chopped(1).split(',');
        QCOMPARE(fields[1], QByteArray("\"b.s1p\""));
        QCOMPARE(fields[2].toDouble(), 7.15);
        // The CSV file carries the number in full, about 1.3294, where the table shows 1.33;
        // comparing with the cell's text would not do.
        QCOMPARE(fields[3].toDouble(), *rf::vswr({0.1, 0.1}));
    }

    // The band table tells a curve that does not reach a band from one
    // whose points there are all above 20:1; its CSV file, as the marker
    // table's, leaves a cell without a number empty, as the curves' files do.
    void tablesTellWhyANumberIsMissing()
    {
        // 7.0 ... 7.3 MHz, every point above 20:1 (|S11| 0.95 and more).
        const QByteArray mismatched = "# MHz S RI R 50\n"
                                      "7.0 0.95 0\n"
                                      "7.1 0.96 0\n"
                                      "7.3 0.97 0\n";
        // Loaded as a, bad, c, so each band has its rows in that order: 40 m in rows 0 to 2, 20 m
        // in rows 3 to 5.
        m_window->loadFiles({m_files->write("a.s1p", sweepA), m_files->write("bad.s1p", mismatched),
                             m_files->write("c.s1p", sweepC)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        press(Qt::Key_B, Qt::ControlModifier);
        app::TableWindow& bands = *m_window->bandTable()->table();
        QTRY_VERIFY(bands.isVisible());
        // 40 m (a, bad, c) and 20 m (a, bad, c).
        QCOMPARE(bands.table()->rowCount(), 6);
        QCOMPARE(tableRow(bands, 0)[5], QStringLiteral("best"));
        // At |S11| 0.95 the VSWR is 1.95 / 0.05 = 39, so there is no lowest value to show, yet the
        // share under 2:1 is known: 0.0 percent. A curve that is not reached has a dash there.
        QCOMPARE(tableRow(bands, 1).mid(1, 5), QStringList({"bad.s1p", "above 20:1", "-", "0.0", ""}));
        QCOMPARE(tableRow(bands, 2).mid(1, 5), QStringList({"c.s1p", "not reached", "-", "-", ""}));
        QCOMPARE(tableRow(bands, 3).mid(1, 5), QStringList({"a.s1p", "not reached", "-", "-", ""}));
        QCOMPARE(tableRow(bands, 4).mid(1, 5), QStringList({"bad.s1p", "not reached", "-", "-", ""}));
        const QString bandCsv = m_files->path("bands.csv");
        bands.saveCsv(bandCsv);
        QFile bandFile(bandCsv);
        QVERIFY(bandFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> bandLines = bandFile.readAll().split('\n');
        QCOMPARE(bandLines[2], QByteArray("\"40 m\",\"bad.s1p\",,,0,\"\",7,7.2\r"));
        QCOMPARE(bandLines[3], QByteArray("\"40 m\",\"c.s1p\",,,,\"\",7,7.2\r"));

        markers().add(7.35);
        settle();
        QTRY_VERIFY(markerTable().isVisible());
        const QString markerCsv = m_files->path("markers.csv");
        markerTable().saveCsv(markerCsv);
        QFile markerFile(markerCsv);
        QVERIFY(markerFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> markerLines = markerFile.readAll().split('\n');
        // Neither a (to 7.3) nor c reach 7.35 MHz.
        QCOMPARE(markerLines[1], QByteArray("\"1\",\"a.s1p\",7.35,,,,,\"\"\r"));
    }

    // Entry 0 is a, 1 is b and 2 is c; expectBand relies on this for both its rows and its `best`
    // index.
    void bandTableAcrossCurves()
    {
        m_window->loadFiles({m_files->write("a.s1p", sweepA), m_files->write("b.s1p", sweepB),
                             m_files->write("c.s1p", sweepC)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        press(Qt::Key_B, Qt::ControlModifier);
        app::TableWindow& table = *m_window->bandTable()->table();
        QTRY_VERIFY(table.isVisible());
        QCOMPARE(table.content().headers,
                 QStringList({"Band", "Curve", "Lowest VSWR", "At MHz", "Under 2:1 (%)", "Best", "From MHz", "To MHz"}));
        // 40 m and 20 m only, each with a row per curve: no other band is reached.
        QCOMPARE(table.table()->rowCount(), 6);

        // Recomputes a band's three rows from the shown curves and compares text, best mark and
        // bold type. It reads reading->lowest without a check, so it suits only curves that have a
        // lowest value in each band they reach.
        const auto expectBand = [&](int firstRow, const rf::Band& band, double threshold, int best) {
            for (int i = 0; i < 3; ++i) {
                const QStringList cells = tableRow(table, firstRow + i);
                const app::Curve& curve = *m_window->legend()->entry(i)->curve();
                QCOMPARE(cells.mid(0, 2), QStringList({QString::fromStdString(band.name), curve.displayName()}));
                QCOMPARE(cells.mid(6), QStringList({fixed(band.lower, 3), fixed(band.upper, 3)}));
                const std::vector<touchstone::VswrPoint> points = app::vswrPoints(curve.shownReflection());
                const std::optional<rf::BandReading> reading =
                    rf::BandReadings(points).inBand(band.lower, band.upper, threshold);
                const QStringList expected =
                    reading ? QStringList{fixed(reading->lowest->vswr, 2), fixed(reading->lowest->frequency, 3),
                                          fixed(100.0 * reading->shareUnder, 1)}
                            : QStringList{"not reached", "-", "-"};
                QCOMPARE(cells.mid(2, 3), expected);
                QCOMPARE(cells[5], i == best ? QStringLiteral("best") : QString());
                QCOMPARE(table.table()->item(firstRow + i, 2)->font().bold(), i == best);
            }
        };
        const rf::Band forty{"40 m", 7.0, 7.2};
        // a is best in 40 m with 1.11 at 7.1. b goes down to 1.04, but at 7.25, outside the band's
        // upper edge of 7.2, so that point must not count.
        expectBand(0, forty, 2.0, 0);
        expectBand(3, rf::Band{"20 m", 14.0, 14.35}, 2.0, 2);

        // The threshold changes the heading and the shares only; the lowest VSWR and the best
        // curve stay, so the same expectation holds with 1.5 in place of 2.0.
        table.findChild<QComboBox*>("threshold")->setCurrentText(QStringLiteral("1.5:1"));
        QCOMPARE(table.content().headers[4], QStringLiteral("Under 1.5:1 (%)"));
        expectBand(0, forty, 1.5, 0);

        // c was the only curve reaching 20 m. Without it the whole band drops out, and 40 m keeps
        // a row each for a and b.
        m_window->legend()->toggle(m_window->legend()->entry(2));
        QTRY_COMPARE(table.table()->rowCount(), 2);
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// here, after the class.
QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
