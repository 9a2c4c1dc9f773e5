#include "app_test_support.h"

#include "app/markers/marker_control.h"
#include "app/menus/chart_menu.h"
#include "app/views/view.h"
#include "app/views/view_readout.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <memory>

using testsupport::dataLines;

namespace {

const QColor green(0, 255, 0);

// Counts exact matches, so a blended edge pixel does not count. The area is clipped to the image
// first; an area wholly outside gives 0.
int greenPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += QColor(image.pixel(x, y)) == green;
    return count;
}

} // namespace

// The band markers, the cursor read-out and how they live with zoom and pan.
class TestPlotView : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    // Goes through the dialog like a user, so a bad line in the file ends in an error dialog and
    // not in an exception here.
    void load(const QByteArray& content)
    {
        testsupport::loadThroughDialog(*m_window, m_files->write("plot.s1p", content));
    }
    QImage picture() const { return chart()->grab().toImage(); }

    // The bar of a band as the mapping of the picture places it, fill rule included.
    QRect bandBar(double lower, double upper) const
    {
        const int left = chart()->XGraphToImage(lower);
        const int right = chart()->XGraphToImage(upper);
        const int top = chart()->YGraphToImage(1.0);
        const int bottom = chart()->YGraphToImage(0.5);
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }

private slots:
    void bandsAppearOnlyWhilePlotted()
    {
        QCOMPARE(greenPixels(picture(), chart()->rect()), 0);
        load(dataLines({13e6, 15e6}));
        QImage image = picture();
        const QRect bar = bandBar(14.0, 14.35);
        // Without a minimum size the count below could be met by an empty bar, 0 pixels of 0.
        QVERIFY(bar.width() > 10 && bar.height() > 5);
        // As many green pixels as the bar has area means it is filled completely. The column to
        // its right and the row beneath must then hold none, which fixes those two edges to the
        // pixel.
        QCOMPARE(greenPixels(image, bar), bar.width() * bar.height());
        QCOMPARE(greenPixels(image, QRect(bar.right() + 1, bar.top(), 1, bar.height())), 0);
        QCOMPARE(greenPixels(image, QRect(bar.left(), bar.bottom() + 1, bar.width(), 1)), 0);
        // The bar covers the frame's bottom line.
        QVERIFY(bar.top() < chart()->plotArea().bottom() && bar.bottom() > chart()->plotArea().bottom());

        // This button clears the curves, and the bars must go with them.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(greenPixels(picture(), chart()->rect()), 0);
    }

    void bandsComeForAFirstFileWithABadLine()
    {
        testsupport::ErrorDialogSeen seen;
        testsupport::answerErrorDialog(seen, Qt::Key_Return);
        // Two good lines are followed by one with a broken number. The error is shown, yet the
        // good lines are plotted and bring the bars with them.
        load(dataLines({13e6, 15e6}) + "16e6 0.2x 0\r\n");
        QVERIFY(seen.shown);
        const QRect bar = bandBar(14.0, 14.35);
        QCOMPARE(greenPixels(picture(), bar), bar.width() * bar.height());
    }

    void bandsOutsideTheFrequencyRangeArePaintedBesideThePlot()
    {
        load(dataLines({13e6, 15e6}));
        const QImage image = picture();
        // The axis starts near 13 MHz, so a band at 10.1 maps to the left of the plot. Part of it
        // may fall outside the widget, which is why the expected count uses the bar clipped to the
        // image.
        const QRect bar = bandBar(10.1, 10.15);
        QVERIFY(bar.right() < chart()->plotArea().left());
        QCOMPARE(greenPixels(image, bar), bar.intersected(image.rect()).width() * bar.intersected(image.rect()).height());
    }

    void narrowBandOnAWideAxisPaintsNothing()
    {
        load(dataLines({1e6, 1000e6}));
        const QImage image = picture();
        const int x = chart()->XGraphToImage(10.1);
        // On an axis of about 1000 MHz the band's 0.05 MHz is less than a pixel, so both edges
        // share a column and nothing is filled. The band from 28.0 to 29.7 is 34 times as wide and
        // still leaves some green.
        QCOMPARE(chart()->XGraphToImage(10.15), x);
        QCOMPARE(greenPixels(image, QRect(x, chart()->YGraphToImage(1.0), 1, 3)), 0);
        QVERIFY(greenPixels(image, bandBar(28.0, 29.7)) > 0);
    }

    // Across, the bars follow a zoom as the data do; their depth stays.
    void bandsFollowAZoomAcross()
    {
        load(dataLines({1.8e6, 30e6}));
        chart()->repaint();
        const int depth = bandBar(14.0, 14.35).height();
        chart()->zoomTo({13.5, 15.0}, {0.2, 4.0});
        const QImage image = picture();
        QRect bar = bandBar(14.0, 14.35);
        bar.setHeight(depth);
        QVERIFY(bar.width() > 100);
        QCOMPARE(greenPixels(image, bar), bar.width() * bar.height());
        QCOMPARE(greenPixels(image, bar.adjusted(-2, -2, 2, 2)), bar.width() * bar.height());
    }

    void readoutShowsFrequencyAndVswrUnderThePointer_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << QLocale::c() << ".";
        QTest::newRow("comma") << QLocale(QLocale::NorwegianBokmal, QLocale::Norway) << ",";
    }
    void readoutShowsFrequencyAndVswrUnderThePointer()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        m_window->applyLocale(locale);
        load(dataLines({10e6, 20e6}));
        chart()->repaint();

        const QRect area = chart()->plotArea();
        // A quarter in from the left and a tenth up from the bottom, where VSWR is low; the check
        // for less than 3 below confirms that the vertical axis is read the right way up.
        const QPoint pointer(area.left() + area.width() / 4, area.bottom() - area.height() / 10);
        testsupport::hoverTo(chart(), pointer);

        const QString text = m_window->lblInfo->text();
        // The separator is escaped because a bare point would match any character. One arg() call
        // fills both places marked %1.
        const QRegularExpression format(
            QStringLiteral("^Frekvens: (\\d+)%1(\\d{3}) MHz\r\nVSWR: (\\d+)%1(\\d{2}):1$").arg(QRegularExpression::escape(separator)));
        const QRegularExpressionMatch match = format.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        const double frequency = (match.captured(1) + "." + match.captured(2)).toDouble();
        const double vswr = (match.captured(3) + "." + match.captured(4)).toDouble();
        QVERIFY(std::abs(frequency - chart()->XImageToGraph(pointer.x())) <= 0.0005);
        QVERIFY(std::abs(vswr - chart()->YImageToGraph(pointer.y())) <= 0.005);
        QVERIFY(vswr < 3.0);
        QCOMPARE(m_window->lblInfo->pos(), pointer + QPoint(15, -40));
        // Taller than one line of text, so the second line is not cut off.
        QVERIFY(m_window->lblInfo->height() > m_window->lblInfo->fontMetrics().height());
    }

    // Shift held shows what an analyser shows of the curve (S11 0.2 - j0.1:
    // 50 (0.95 - j0.2) / 0.65 ohms, |S11|² 0.05) at the pointer's frequency,
    // on a ground of its own; let go, the usual read-out comes back, pointer
    // moved or not.
    void shiftShowsWhatAnAnalyserShows()
    {
        load(dataLines({10e6, 20e6}));
        chart()->repaint();
        const QRect area = chart()->plotArea();
        const QPoint pointer(area.left() + area.width() / 4, area.bottom() - area.height() / 10);
        testsupport::hoverTo(chart(), pointer);
        const QString usual = m_window->lblInfo->text();
        QVERIFY2(usual.startsWith(QStringLiteral("Frekvens: ")), qPrintable(usual));

        const auto showsAnalyser = [this, &usual] {
            const QStringList lines = m_window->lblInfo->text().split(QStringLiteral("\r\n"));
            return lines.size() == 7 && lines[0] == QStringLiteral("plot") && lines[1] == usual.section('\r', 0, 0)
                   && lines[2] == QStringLiteral("VSWR: 1.58:1   Returtap: 13.01 dB")
                   && lines[5] == QStringLiteral("Rp: 76.32 \u03a9   Xp: -362.50 \u03a9")
                   && m_window->lblInfo->autoFillBackground();
        };
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyPress(m_window.get(), Qt::Key_Shift);
        QVERIFY2(showsAnalyser(), qPrintable(m_window->lblInfo->text()));
        const QRect label = m_window->lblInfo->geometry();
        QVERIFY(chart()->rect().contains(label));
        QVERIFY(!label.contains(pointer));
        QTest::keyRelease(m_window.get(), Qt::Key_Shift);
        QCOMPARE(m_window->lblInfo->text(), usual);
        QVERIFY(!m_window->lblInfo->autoFillBackground());

        QMouseEvent held(QEvent::MouseMove, pointer, chart()->mapToGlobal(pointer), Qt::NoButton, Qt::NoButton,
                         Qt::ShiftModifier);
        QCoreApplication::sendEvent(chart(), &held);
        QVERIFY2(showsAnalyser(), qPrintable(m_window->lblInfo->text()));
        testsupport::hoverTo(chart(), pointer);
        QCOMPARE(m_window->lblInfo->text(), usual);

        // Across the time-domain view lies no frequency to read at.
        m_window->views()->setView(app::View::TimeDomain);
        QCoreApplication::processEvents();
        chart()->repaint();
        testsupport::hoverTo(chart(), pointer);
        const QString along = m_window->lblInfo->text();
        QTest::keyPress(m_window.get(), Qt::Key_Shift);
        QCOMPARE(m_window->lblInfo->text(), along);
        QTest::keyRelease(m_window.get(), Qt::Key_Shift);
    }

    void readoutTurnsTowardsTheMiddleOfTheView()
    {
        load(dataLines({144e6, 146e6}));
        chart()->repaint();
        const QRect area = chart()->plotArea();
        // Near the right edge the label goes 150 pixels to the left, near the left edge 15 to the
        // right. Both points are near the top, so it sits 15 below the pointer; the test above has
        // the case near the bottom, 40 above.
        const QPoint right(area.right() - 20, area.top() + 20);
        testsupport::hoverTo(chart(), right);
        QCOMPARE(m_window->lblInfo->pos(), right + QPoint(-150, 15));
        const QPoint left(area.left() + 20, area.top() + 20);
        testsupport::hoverTo(chart(), left);
        QCOMPARE(m_window->lblInfo->pos(), left + QPoint(15, 15));
    }

    void readoutIsEmptyWhileNothingIsPlotted()
    {
        const QPoint designed = m_window->lblInfo->pos();
        // The label keeps its designed text until the pointer first moves over the chart. With
        // nothing plotted that move empties it but leaves it in place.
        QCOMPARE(m_window->lblInfo->text(), QStringLiteral("lblInfo"));
        testsupport::hoverTo(chart(), chart()->rect().center());
        QCOMPARE(m_window->lblInfo->text(), QString());
        QCOMPARE(m_window->lblInfo->pos(), designed);
    }

    void readoutEmptiesWhenThePointerLeaves()
    {
        load(dataLines({10e6, 20e6}));
        testsupport::hoverTo(chart(), chart()->rect().center());
        QVERIFY(!m_window->lblInfo->text().isEmpty());
        // The event is sent directly and handled before sendEvent() returns, so the text can be
        // checked at once.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(chart(), &leave);
        QCOMPARE(m_window->lblInfo->text(), QString());
    }

    // The values a drag starts from: a zoom's rectangle leaves the read-out
    // as it was; a pan carries the data along with the pointer, so the
    // read-out says the same beside the pointer.
    void readoutKeepsItsValuesDuringADrag_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("follows");
        QTest::newRow("zoom") << Qt::LeftButton << false;
        QTest::newRow("pan") << Qt::RightButton << true;
    }
    void readoutKeepsItsValuesDuringADrag()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, follows);
        load(dataLines({10e6, 20e6}));
        chart()->repaint();
        QCoreApplication::processEvents();
        const QPoint start = chart()->plotArea().center();
        testsupport::hoverTo(chart(), start);
        const QString before = m_window->lblInfo->text();
        const QPoint placed = m_window->lblInfo->pos();

        const QPoint moved(60, 40);
        QTest::mousePress(chart(), button, Qt::NoModifier, start);
        QTest::mouseMove(chart(), start + moved);
        chart()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_window->lblInfo->text(), before);
        QCOMPARE(m_window->lblInfo->pos(),
                 follows ? app::readoutPlaceAt(*chart(), app::View::Vswr, start + moved, m_window->lblInfo->size())
                         : placed);
        QTest::mouseRelease(chart(), button, Qt::NoModifier, start + moved);

        testsupport::hoverTo(chart(), start + QPoint(-30, 10));
        QVERIFY(m_window->lblInfo->text() != before);
    }

    // Below the plot, over the band bars, the pointer's height reads as a
    // VSWR under 1; on the labels and the frame there is nothing to read.
    void readoutShowsOnlyInsideThePlot_data()
    {
        QTest::addColumn<QPoint>("fromPlot"); // from the plot's bottom-left corner; y down
        QTest::addColumn<bool>("shown");
        QTest::newRow("on a band bar under the plot") << QPoint(-1, 3) << false;
        QTest::newRow("on the frequency labels") << QPoint(-1, 12) << false;
        QTest::newRow("on the value labels") << QPoint(-12, -100) << false;
        QTest::newRow("on the frame") << QPoint(0, -100) << false;
        QTest::newRow("just inside the frame") << QPoint(1, -1) << true;
    }
    void readoutShowsOnlyInsideThePlot()
    {
        QFETCH(QPoint, fromPlot);
        QFETCH(bool, shown);
        load(dataLines({13e6, 15e6}));
        chart()->repaint();
        const QRect area = chart()->plotArea();
        // -1 across: over the 20 m band.
        const int x = fromPlot.x() == -1 ? chart()->XGraphToImage(14.2) : area.left() + fromPlot.x();
        const QPoint pointer(x, area.bottom() + fromPlot.y());
        testsupport::hoverTo(chart(), area.center());
        QVERIFY(!m_window->lblInfo->text().isEmpty());
        testsupport::hoverTo(chart(), pointer);
        QCOMPARE(!m_window->lblInfo->text().isEmpty(), shown);
        if (shown)
            QCOMPARE(m_window->lblInfo->text(), app::readoutTextAt(*chart(), app::View::Vswr, pointer, '.'));
    }

    // The mouse need not move again for the read-out to tell what is under it.
    void readoutFollowsEveryChangeOfTheView_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a click that restores the view") << "restore";
        QTest::newRow("a pan") << "pan";
        QTest::newRow("a zoom") << "zoom";
        QTest::newRow("another view") << "view";
    }
    void readoutFollowsEveryChangeOfTheView()
    {
        QFETCH(QString, change);
        load(dataLines({1.8e6, 30e6}));
        chart()->zoomTo({10.0, 20.0}, {2.0, 5.0});
        chart()->repaint();
        QCoreApplication::processEvents();
        const QPoint start = chart()->plotArea().center();
        testsupport::hoverTo(chart(), start);
        const QString before = m_window->lblInfo->text();
        QVERIFY(!before.isEmpty());

        QPoint end = start;
        app::View view = app::View::Vswr;
        if (change == QLatin1String("restore")) {
            QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, start);
            QVERIFY(!chart()->isZoomed());
        } else if (change == QLatin1String("view")) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::keyClick(m_window.get(), Qt::Key_2, Qt::ControlModifier);
            view = app::View::ReturnLoss;
        } else {
            const Qt::MouseButton button = change == QLatin1String("pan") ? Qt::RightButton : Qt::LeftButton;
            end = start + QPoint(70, 50);
            QTest::mousePress(chart(), button, Qt::NoModifier, start);
            QTest::mouseMove(chart(), start + QPoint(35, 25));
            QTest::mouseMove(chart(), end);
            QTest::mouseRelease(chart(), button, Qt::NoModifier, end);
        }
        // The new picture first; the read-out follows it.
        chart()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_window->lblInfo->text(), app::readoutTextAt(*chart(), view, end, '.'));
        if (change != QLatin1String("pan"))
            QVERIFY(m_window->lblInfo->text() != before);
        QCOMPARE(m_window->lblInfo->pos(),
                 app::readoutPlaceAt(*chart(), view, end, m_window->lblInfo->size()));
    }

    void readoutNamesTheMarkerWhileItIsDragged()
    {
        load(dataLines({6.9e6, 7.3e6}));
        m_window->markers()->markers().add(7.15);
        chart()->repaint();
        const int y = chart()->plotArea().center().y();
        const int from = chart()->XGraphToImage(7.15);
        const int to = chart()->XGraphToImage(7.25);
        testsupport::hoverTo(chart(), QPoint(from, y));
        QTest::mousePress(chart(), Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(chart(), QPoint(from + (to - from) * step / 4, y + step));
            const double frequency = m_window->markers()->markers().markers().front().frequency;
            QCOMPARE(m_window->lblInfo->text(),
                     QStringLiteral("Marker 1\r\nFrekvens: %1 MHz").arg(frequency, 0, 'f', 3));
        }
        QTest::mouseRelease(chart(), Qt::LeftButton, Qt::NoModifier, QPoint(to, y + 4));
        QVERIFY(std::abs(m_window->markers()->markers().markers().front().frequency - 7.25) < 0.005);
    }

    void firstPictureAfterAPanIsWholeAndMatchesTheReadout()
    {
        load(dataLines({1.8e6, 30e6}));
        // Waits for a real paint on the screen, because the test later compares screen pixels and
        // needs the layout from before the pan.
        QTRY_VERIFY(chart()->hasBeenPainted());
        const QRect area = chart()->plotArea();
        const QPoint press(area.center().x(), area.bottom() - 20);
        testsupport::hoverTo(chart(), press);
        QTest::mousePress(chart(), Qt::RightButton, Qt::NoModifier, press);
        // Six moves of 50 pixels add up to the 300 of the release. Events are processed after each
        // so that the chart can repaint during the drag, and the plot area must still be the same
        // at the end of it.
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(chart(), press - QPoint(0, 50 * step));
            QCoreApplication::processEvents();
        }
        QCOMPARE(chart()->plotArea(), area);
        QTest::mouseRelease(chart(), Qt::RightButton, Qt::NoModifier, press - QPoint(0, 300));
        // The VSWR labels now reach below zero: wider, so the layout moves.
        const QPoint pointer(area.center().x() + 40, area.center().y());
        testsupport::hoverTo(chart(), pointer);
        QCoreApplication::processEvents();
        QVERIFY(chart()->plotArea() != area);

        const QPoint origin = chart()->mapTo(m_window.get(), QPoint(0, 0));
        // Reads what is really on the screen, while chart()->grab() below paints the chart afresh.
        // A difference would be a part left over from before the layout moved. The screen has to
        // be read before the label is hidden.
        const QImage onScreen = m_window->screen()
                                    ->grabWindow(m_window->winId(), origin.x(), origin.y(), chart()->width(),
                                                 chart()->height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        // Without the read-out, which lies over the chart.
        m_window->lblInfo->hide();
        const QImage whole = chart()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_window->lblInfo->show();
        const QRect label = m_window->lblInfo->geometry();
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += !label.contains(x, y) && onScreen.pixel(x, y) != whole.pixel(x, y);
        QCOMPARE(differing, 0);

        // On the grid line of 4 MHz the read-out says 4 MHz, to half a pixel.
        const QPoint onFour(chart()->XGraphToImage(4.0), pointer.y());
        testsupport::hoverTo(chart(), onFour);
        const QString text = m_window->lblInfo->text();
        // Five characters hold a value such as "4.000". The drag went straight up, so 4 MHz is
        // still in view.
        const double frequency = text.mid(QStringLiteral("Frekvens: ").size(), 5).toDouble();
        const chart::Interval shown = chart()->visibleX();
        // Half of the frequency step between two columns: 28.2 MHz over 600 columns, for instance,
        // would allow 0.0235 MHz. The 0.0005 added below covers the rounding of the text.
        const double halfPixel = (shown.hi - shown.lo) / (chart()->plotArea().width() - 9) / 2;
        QVERIFY2(std::abs(frequency - 4.0) <= halfPixel + 0.0005, qPrintable(text));
    }

    // Sent through the window, as the platform delivers a click.
    void chartMenuOpensOnARightClickThatDoesNotPan()
    {
        load(dataLines({3e6, 30e6}));
        QAction command(QStringLiteral("A chart command"));
        m_window->chartMenu()->addAction(app::ChartMenu::Group::View, &command);
        QMenu* menu = m_window->chartMenu()->menu();
        const QPoint inPlot = chart()->plotArea().center();
        const QPoint atWindow = chart()->mapTo(m_window.get(), inPlot);

        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, atWindow);
        QTRY_VERIFY(menu->isVisible());
        // The place is reported in the chart's coordinates, although the click was sent in those
        // of the window.
        QCOMPARE(m_window->chartMenu()->requestedAt(), inPlot);
        QVERIFY(!chart()->isZoomed());
        menu->hide();

        QTest::mousePress(m_window->windowHandle(), Qt::RightButton, {}, atWindow);
        QTest::mouseMove(m_window->windowHandle(), atWindow + QPoint(40, 20));
        QTest::mouseRelease(m_window->windowHandle(), Qt::RightButton, {}, atWindow + QPoint(40, 20));
        QVERIFY(chart()->isZoomed());
        // The menu may open a little after the release, as the waiting check above allows for, so
        // its absence is judged after a pause.
        QTest::qWait(50);
        QVERIFY(!menu->isVisible());
    }

    void zoomedViewSurvivesLoadAndClear()
    {
        load(dataLines({1.8e6, 30e6}));
        chart()->repaint();
        const QRect area = chart()->plotArea();
        // Dragging down and to the right with the left button zooms in on the rectangle.
        const QPoint from = area.topLeft() + QPoint(50, 50);
        const QPoint to = from + QPoint(100, 80);
        QTest::mousePress(chart(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(chart(), to);
        QTest::mouseRelease(chart(), Qt::LeftButton, Qt::NoModifier, to);
        QVERIFY(chart()->isZoomed());
        const chart::Interval zoomedX = chart()->visibleX();

        // The new file spans more than the first one, so a view fitted again to the data would
        // show another lower limit.
        load(dataLines({1e6, 54e6}));
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleX().lo, zoomedX.lo);
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleX().hi, zoomedX.hi);

        // A left click without a drag leaves the zoom.
        QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, area.center());
        QVERIFY(!chart()->isZoomed());
    }
};

QTEST_MAIN(TestPlotView)
#include "tst_plot_view.moc"
