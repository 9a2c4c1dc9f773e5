#include "app_test_support.h"

#include "app/curves/curve.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/timedomain/time_domain_view.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <vector>

using app::View;
using testsupport::rightClickAndChoose;

// Qt Test stores table columns as meta types, so these declarations let the enum and the vector of
// views travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(app::View)
Q_DECLARE_METATYPE(std::vector<app::View>)

namespace {

// Points chosen so that every view has something to say: two in the 40 m
// band, one in the 20 m band, a perfect match (no return loss, no phase)
// and an open (no VSWR, R, X or |Z|).
const QByteArray sweep = "# MHz S RI R 50\n"
                         "6.0 0.6 0.3\n"
                         "7.0 0.2 -0.1\n"
                         "7.1 0.1 -0.05\n"
                         "7.3 0 0\n"
                         "14.1 -0.3 0.4\n"
                         "15.0 1 0\n";

// Compared for exact equality, so a pixel blended with its neighbours by antialiasing does not
// count as part of a bar.
const QColor green(0, 255, 0);

const QStringList viewTitles{"VSWR", "Return loss", "R and X", "|Z|", "Phase", "Smith chart", "Time domain", "Q",
                             "|\u0393|"};

Qt::Key shortcutKey(View view)
{
    const int digits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return static_cast<Qt::Key>(Qt::Key_0 + digits[static_cast<int>(view)]);
}

// The smallest rectangle around the green pixels, the band bars' colour.
QRect greenBounds(const QImage& image)
{
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // An image without green thus returns QRect(), which the Smith chart test compares against.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == green)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The tolerance itself still passes. A NaN on either side makes the comparison false, so a gap in
// a curve can't pass as a value; gaps need std::isnan.
bool near(double value, double expected, double tolerance)
{
    return std::abs(value - expected) <= tolerance;
}

} // namespace

// The views of the curves: switching by the chart's menu and the shortcuts,
// what each view draws and reads out, zoom and pan in each, and the view
// kept while files come and go.
class TestViews : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    app::ViewSwitch* views() const { return m_window->views(); }
    app::LegendPanel& legend() const { return *m_window->legend(); }
    void load(const QString& name = QStringLiteral("antenna.s1p"), const QByteArray& content = sweep)
    {
        m_window->loadFiles({m_files->write(name, content)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        chart()->repaint();
    }
    void press(View view)
    {
        // The offscreen platform leaves no window active once a popup menu
        // closed; a desktop gives the activation back.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), shortcutKey(view), Qt::ControlModifier);
        m_window->timeDomain()->settle();
        chart()->repaint();
    }
    QImage picture() const { return chart()->grab().toImage(); }

    // Whether the 40 m band's bar lies from `top` to `bottom`, where the
    // frequency axis puts the band.
    bool showsBar40(int top, int bottom) const
    {
        // QRect built from two points includes both corners, hence the -1: the column where 7.2
        // MHz begins is no longer part of the bar.
        const QRect bar(QPoint(chart()->XGraphToImage(7.0), top), QPoint(chart()->XGraphToImage(7.2) - 1, bottom));
        // The margin of three pixels lets a bar that is too large show up as a mismatch, while
        // keeping the 20 m band's bar out of the search.
        const QRect around = bar.adjusted(-3, -3, 3, 3);
        // The copy has its own origin at (0, 0), so the bounds found in it are moved back into
        // chart coordinates before the comparison.
        const QRect found = greenBounds(picture().copy(around)).translated(around.topLeft());
        if (found != bar)
            qWarning() << "40 m bar at" << found << "instead of" << bar;
        return found == bar;
    }

    // Whether the Smith chart's read-out, wherever it lies over a curve,
    // hides it: tried with the pointer on each point until the label
    // covers some of a curve.
    bool smithReadoutHidesWhatIsUnderIt()
    {
        const auto coloured = [](QRgb pixel) { return qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel); };
        QLabel* label = m_window->lblInfo;
        const chart::TLineSeries& series = *chart()->Series(0);
        for (std::size_t i = 0; i < series.Count(); ++i) {
            const QPoint at(chart()->XGraphToImage(series.XValue(i)), chart()->YGraphToImage(series.YValue(i)));
            testsupport::hoverTo(chart(), at);
            label->hide();
            const QImage under = chart()->grab(label->geometry()).toImage();
            label->show();
            const QImage shown =
                m_window->grab(QRect(label->mapTo(m_window.get(), QPoint()), label->size())).toImage();
            bool covers = false;
            for (int y = 0; y < under.height(); ++y) {
                for (int x = 0; x < under.width(); ++x) {
                    covers = covers || coloured(under.pixel(x, y));
                    if (coloured(shown.pixel(x, y)))
                        return false;
                }
            }
            if (covers)
                return true;
        }
        qWarning() << "the read-out never lay over a curve";
        return false;
    }

    // Sends the moves in quarters, as a hand would, instead of jumping to the end. A drag by (120,
    // 80) passes (30, 20), (60, 40) and (90, 60) and reaches the target before the button is
    // released.
    void drag(Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(chart(), button, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(chart(), from + (to - from) * step / 4);
        QTest::mouseRelease(chart(), button, Qt::NoModifier, to);
        chart()->repaint();
    }

    // What the view draws of the fixture: the first curve's series and, for
    // R and X, its dashed second line.
    void expectDrawn(View view, int points, double valueAtThird, double secondLineAtThird, int gap,
                     const chart::Interval& values)
    {
        QCOMPARE(views()->view(), view);
        QCOMPARE(chart()->kind(), view == View::Smith ? chart::ChartKind::Smith : chart::ChartKind::Cartesian);
        const bool twoLines = !std::isnan(secondLineAtThird);
        QCOMPARE(chart()->SeriesCount(), twoLines ? 2 : 1);
        const chart::TLineSeries& series = *chart()->Series(0);
        QCOMPARE(int(series.Count()), points);
        QVERIFY2(near(series.YValue(2), valueAtThird, 1e-9), qPrintable(QString::number(series.YValue(2))));
        QCOMPARE(series.LinePen.style(), Qt::SolidLine);
        if (gap >= 0)
            QVERIFY(std::isnan(series.YValue(std::size_t(gap))));
        if (twoLines) {
            const chart::TLineSeries& second = *chart()->Series(1);
            QCOMPARE(second.LinePen.style(), Qt::DashLine);
            QCOMPARE(second.LinePen.color(), series.LinePen.color());
            QCOMPARE(second.LinePen.width(), series.LinePen.width());
            QVERIFY(near(second.YValue(2), secondLineAtThird, 1e-9));
        }
        if (view == View::Smith) {
            QVERIFY(near(series.XValue(2), 0.1, 1e-12));
            QCOMPARE(chart()->centredCircles().size(), std::size_t(3));
            return;
        }
        // The frequency axis by the first file's VSWR curve, widened by what
        // shows: the open at 15 MHz has a return loss and a phase.
        QCOMPARE(chart()->fullViewX().lo, 6.0);
        QCOMPARE(chart()->fullViewX().hi,
                 view == View::ReturnLoss || view == View::Phase || view == View::ReflectionMagnitude ? 15.0 : 14.1);
        QVERIFY(near(chart()->fullViewY().lo, values.lo, 1e-9));
        QVERIFY(near(chart()->fullViewY().hi, values.hi, 1e-9));
        QVERIFY(chart()->centredCircles().empty());
    }

private slots:
    void eachViewByMenuAndShortcut_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("valueAtThird"); // 7.1 MHz, S11 = 0.1 - 0.05j
        QTest::addColumn<double>("secondLineAtThird");
        QTest::addColumn<int>("gap"); // a point without a value, drawn as a gap
        QTest::addColumn<chart::Interval>("values");
        const double none = std::nan("");
        QTest::newRow("VSWR") << View::Vswr << 5 << 1.251753719240485 << none << -1 << chart::Interval{1.0, 20.0};
        QTest::newRow("return loss") << View::ReturnLoss << 6 << 19.030899869919434 << none << 3
                                     << chart::Interval{0.0, 19.030899869919434};
        QTest::newRow("R and X") << View::ResistanceAndReactance << 6 << 60.76923076923078 << -6.153846153846154
                                 << 5 << chart::Interval{-15.384615384615385, 120.0};
        QTest::newRow("|Z|") << View::ImpedanceMagnitude << 6 << 61.080023172631755 << none << 5
                             << chart::Interval{29.63744891819096, 162.78820596099706};
        QTest::newRow("phase") << View::Phase << 6 << -26.56505117707799 << none << 3
                               << chart::Interval{-26.56505117707799, 126.86989764584402};
        QTest::newRow("Smith") << View::Smith << 6 << -0.05 << none << -1 << chart::Interval();
        // |X| / R of the load; none for the open. |Γ| of every point.
        QTest::newRow("Q") << View::QualityFactor << 6 << 0.10126582278481013 << none << 5
                           << chart::Interval{0.0, 1.0909090909090908};
        QTest::newRow("|Γ|") << View::ReflectionMagnitude << 6 << 0.1118033988749895 << none << -1
                             << chart::Interval{0.0, 1.0};
    }
    void eachViewByMenuAndShortcut()
    {
        QFETCH(View, view);
        QFETCH(int, points);
        QFETCH(double, valueAtThird);
        QFETCH(double, secondLineAtThird);
        QFETCH(int, gap);
        QFETCH(chart::Interval, values);
        load();

        QStringList seen;
        rightClickAndChoose(chart(), {QStringLiteral("View"), viewTitles[int(view)]}, seen);
        QTRY_VERIFY2(seen.join('\n').contains(viewTitles.join('\n')), qPrintable(seen.join(", ")));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(views()->view(), view);
        expectDrawn(view, points, valueAtThird, secondLineAtThird, gap, values);

        // Away and back by the keys.
        const View other = view == View::Vswr ? View::Smith : View::Vswr;
        press(other);
        QCOMPARE(views()->view(), other);
        QCOMPARE(chart()->SeriesCount(), 1);
        press(view);
        expectDrawn(view, points, valueAtThird, secondLineAtThird, gap, values);

        // The menu marks the view shown.
        const QMenu* viewMenu = chart()->findChild<QMenu*>(QStringLiteral("viewMenu"));
        QVERIFY(viewMenu);
        for (QAction* action : viewMenu->actions())
            QCOMPARE(action->isChecked(), action->text().remove('&') == viewTitles[int(view)]);
    }

    // A switch writes each view's points over the memory of the last ones,
    // the X line's kept between visits: on any way through the views every
    // line holds what the view works out afresh. The second file's phase
    // wraps round at every point, more often than a switch makes room for.
    // Each point is kept once: a line over frequency reads them in the
    // sweep, and the Smith chart reads the sweep's reflection itself; only a
    // VSWR curve that leaves points out keeps frequencies of its own.
    void linesReadTheSweepWhereItLies_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("everyPointDrawn");
        for (View view : app::allViews) {
            QTest::addRow("%s", qPrintable(app::viewKey(view))) << view << true;
            QTest::addRow("%s, the VSWR rule leaving a point out", qPrintable(app::viewKey(view))) << view << false;
        }
    }
    void linesReadTheSweepWhereItLies()
    {
        QFETCH(View, view);
        QFETCH(bool, everyPointDrawn);
        load(QStringLiteral("antenna.s1p"), everyPointDrawn ? QByteArray(sweep).replace("15.0 1 0", "15.0 0.5 0") : sweep);
        press(view);
        const app::Curve& curve = *legend().entry(0)->curve();
        const touchstone::Sweep& reflection = curve.reflectionFor(app::quantityOf(view));
        const auto inSweep = [&](const chart::LineValues& values, const double& first) {
            return values.size() == reflection.points.size() && values.values().first == &first
                   && values.values().stride == 3;
        };
        const std::vector<chart::TLineSeries*> lines = curve.lines();
        if (view == View::Smith) {
            QVERIFY(inSweep(lines[0]->xs(), reinterpret_cast<const double(&)[2]>(reflection.points[0].gamma)[0]));
            QVERIFY(inSweep(lines[0]->ys(), reinterpret_cast<const double(&)[2]>(reflection.points[0].gamma)[1]));
            return;
        }
        for (const chart::TLineSeries* line : lines) {
            // The time domain's samples lie along the line, at no frequency.
            const bool own = (view == View::Vswr && !everyPointDrawn) || view == View::TimeDomain;
            QCOMPARE(inSweep(line->xs(), reflection.points[0].frequency), !own);
            QCOMPARE(line->xs().values().stride, own ? std::size_t(1) : std::size_t(3));
        }
    }

    void everyTourThroughTheViewsShowsFreshPoints_data()
    {
        QTest::addColumn<std::vector<View>>("tour");
        QTest::newRow("R and X, away and back") << std::vector<View>{
            View::ResistanceAndReactance, View::Vswr, View::ResistanceAndReactance, View::Smith,
            View::ResistanceAndReactance};
        QTest::newRow("the phase between the others") << std::vector<View>{
            View::Phase, View::ResistanceAndReactance, View::Phase, View::ReturnLoss, View::Phase, View::Vswr};
        QTest::newRow("in order and back") << std::vector<View>{
            View::ReturnLoss, View::ResistanceAndReactance, View::ImpedanceMagnitude, View::Phase, View::Smith,
            View::Phase, View::ImpedanceMagnitude, View::ResistanceAndReactance, View::ReturnLoss, View::Vswr};
    }
    void everyTourThroughTheViewsShowsFreshPoints()
    {
        QFETCH(std::vector<View>, tour);
        QByteArray wrapping = "# MHz S MA R 50\n";
        for (int i = 0; i < 400; ++i)
            wrapping += QByteArray::number(7.0 + 0.001 * i, 'f', 3) + (i % 2 ? " 0.5 179.5\n" : " 0.5 -179.5\n");
        load();
        load(QStringLiteral("wrapping.s1p"), wrapping);
        const auto sameValues = [](const std::vector<double>& got, const std::vector<double>& expected) {
            return std::equal(got.begin(), got.end(), expected.begin(), expected.end(), [](double a, double b) {
                return a == b || (std::isnan(a) && std::isnan(b));
            });
        };
        for (const View view : tour) {
            press(view);
            QCOMPARE(views()->view(), view);
            QCOMPARE(chart()->SeriesCount(), view == View::ResistanceAndReactance ? 4 : 2);
            for (int i = 0; i < legend().count(); ++i) {
                const app::Curve& curve = *legend().entry(i)->curve();
                const app::Quantity quantity = app::quantityOf(view);
                const testsupport::ShownLines fresh =
                    testsupport::shownLines(curve.reflectionFor(quantity), quantity);
                const std::vector<chart::TLineSeries*> lines = curve.lines();
                QCOMPARE(lines.size(), std::size_t(view == View::ResistanceAndReactance ? 2 : 1));
                QVERIFY(sameValues(lines[0]->xs().toVector(), fresh.xs));
                QVERIFY(sameValues(lines[0]->ys().toVector(), fresh.ys));
                QCOMPARE(lines[0]->breaks(), fresh.breaks);
                QCOMPARE(lines[0]->emphasis(),
                         app::shownPoints(curve.shownReflection(), quantity, curve.bands()).emphasis);
                if (lines.size() == 2) {
                    QVERIFY(sameValues(lines[1]->xs().toVector(), fresh.secondXs));
                    QVERIFY(sameValues(lines[1]->ys().toVector(), fresh.secondYs));
                }
            }
        }
    }

    void readoutNamesTheQuantityWithItsUnit_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("quantity"); // the second line, the number left out
        QTest::addColumn<int>("decimals");
        QTest::newRow("VSWR") << View::Vswr << "VSWR: #:1" << 2;
        QTest::newRow("return loss") << View::ReturnLoss << "Returtap: # dB" << 2;
        QTest::newRow("R and X") << View::ResistanceAndReactance << "R, X: # \u03a9" << 2;
        QTest::newRow("|Z|") << View::ImpedanceMagnitude << "|Z|: # \u03a9" << 2;
        QTest::newRow("phase") << View::Phase << "Fase: #\u00b0" << 2;
        QTest::newRow("Q") << View::QualityFactor << "Q: #" << 2;
        QTest::newRow("|Γ|") << View::ReflectionMagnitude << "|\u0393|: #" << 3;
    }
    void readoutNamesTheQuantityWithItsUnit()
    {
        QFETCH(View, view);
        QFETCH(QString, quantity);
        QFETCH(int, decimals);
        m_window->applyLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        load();
        press(view);
        const QRect area = chart()->plotArea();
        for (const QPoint& pointer : {area.center(), area.topLeft() + QPoint(30, 30), area.bottomRight() - QPoint(30, 30)}) {
            testsupport::hoverTo(chart(), pointer);
            const QString text = m_window->lblInfo->text();
            const QRegularExpression format(
                QStringLiteral("^Frekvens: (\\d+),(\\d{3}) MHz\r\n") +
                QRegularExpression::escape(quantity).replace(QLatin1String("\\#"),
                                                             QStringLiteral("(-?\\d+),(\\d{%1})").arg(decimals)) +
                QLatin1Char('$'));
            const QRegularExpressionMatch match = format.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            const double frequency = (match.captured(1) + "." + match.captured(2)).toDouble();
            const double value = (match.captured(3) + "." + match.captured(4)).toDouble();
            QVERIFY(near(frequency, chart()->XImageToGraph(pointer.x()), 0.0005));
            QVERIFY2(near(value, chart()->YImageToGraph(pointer.y()), 0.5 * std::pow(10.0, -decimals) + 1e-9),
                     qPrintable(text));
            // Beside the pointer, clear of it.
            QVERIFY(!m_window->lblInfo->geometry().contains(pointer));
        }
    }

    void smithReadoutAtThePointer_data()
    {
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::addColumn<QString>("frequency"); // of the nearest curve point
        QTest::addColumn<double>("resistance");
        QTest::addColumn<double>("reactance");
        QTest::addColumn<double>("vswr");
        QTest::newRow("on a curve point") << 0.1 << -0.05 << "7.100" << 60.769 << -6.154 << 1.2518;
        QTest::newRow("the centre") << 0.0 << 0.0 << "7.300" << 50.0 << 0.0 << 1.0;
        QTest::newRow("inductive, nearest 14.1 MHz") << -0.3 << 0.45 << "14.100" << 18.692 << 23.778 << 3.3557;
    }
    void smithReadoutAtThePointer()
    {
        QFETCH(double, re);
        QFETCH(double, im);
        QFETCH(QString, frequency);
        load();
        m_window->legend()->setLabel(m_window->legend()->entry(0), QStringLiteral("Inverted V"));
        press(View::Smith);
        const QPoint pointer(chart()->XGraphToImage(re), chart()->YGraphToImage(im));
        testsupport::hoverTo(chart(), pointer);
        const QString text = m_window->lblInfo->text();
        // The curve it reads, as the legend names it, first.
        const QRegularExpression format(QStringLiteral(
            "^Inverted V\r\nFrekvens: ([\\d.]+) MHz\r\nZ: (-?[\\d.]+) ([+-]) j([\\d.]+) \u03a9\r\nVSWR: ([\\d.]+):1$"));
        const QRegularExpressionMatch match = format.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QCOMPARE(match.captured(1), frequency);
        // Over the grid and the curves it has a ground of its own: where the
        // label lies over a curve, no colour of it shows through.
        QVERIFY(smithReadoutHidesWhatIsUnderIt());
        // The pointer's pixel is up to half a pixel off the plane point;
        // R, X and VSWR change by up to this many times that here.
        const double pixel = std::abs(chart()->XImageToGraph(1) - chart()->XImageToGraph(0));
        const double shownReactance = (match.captured(3) == "-" ? -1 : 1) * match.captured(4).toDouble();
        QFETCH(double, resistance);
        QFETCH(double, reactance);
        QFETCH(double, vswr);
        QVERIFY2(near(match.captured(2).toDouble(), resistance, 150 * pixel), qPrintable(text));
        QVERIFY2(near(shownReactance, reactance, 150 * pixel), qPrintable(text));
        QVERIFY2(near(match.captured(5).toDouble(), vswr, 15 * pixel), qPrintable(text));
    }

    // The pointer moved onto the read-out (as the window system delivers
    // it, to whatever lies under the pointer) still moves the read-out on:
    // it reads the new place, as it would there with nothing in the way,
    // and steps aside, in every view.
    void readoutFollowsThePointerOntoItself_data()
    {
        QTest::addColumn<View>("view");
        QTest::newRow("Smith chart") << View::Smith;
        QTest::newRow("VSWR") << View::Vswr;
    }
    void readoutFollowsThePointerOntoItself()
    {
        QFETCH(View, view);
        load();
        press(view);
        QLabel* label = m_window->lblInfo;
        const QRect area = chart()->plotArea();
        bool landedOnIt = false;
        for (const QPoint& start : {area.center() + QPoint(area.width() / 5, area.height() / 5),
                                    area.center() - QPoint(area.width() / 5, area.height() / 5)}) {
            QTest::mouseMove(chart(), start);
            QTRY_VERIFY(label->geometry().contains(start) == false && !label->text().isEmpty());
            const QString before = label->text();
            const QPoint onIt = label->geometry().center();
            if (!area.adjusted(2, 2, -2, -2).contains(onIt))
                continue;
            landedOnIt = true;
            QTest::mouseMove(chart(), onIt);
            QTRY_VERIFY2(!label->geometry().contains(onIt), qPrintable(before));
            const QString shown = label->text();
            testsupport::hoverTo(chart(), onIt);
            QCOMPARE(shown, label->text());
        }
        QVERIFY(landedOnIt);
    }

    // What the window shows (its own pixels, not a fresh rendering) after
    // the read-out has moved over the Smith chart, in and out of the plot
    // and back from another view, is what a fresh paint gives: nothing of
    // an earlier place or text is left behind.
    void smithReadoutLeavesNothingBehindAsItMoves()
    {
        load();
        load(QStringLiteral("second.s1p"), sweep.left(sweep.indexOf("14.1")) + "8.0 -0.5 -0.5\n9.0 0.7 -0.2\n");
        press(View::Smith);
        const QRect area = chart()->plotArea();
        const auto shownPixels = [this] {
            QCoreApplication::processEvents();
            return m_window->screen()->grabWindow(m_window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        for (int step = 0; step < 60; ++step) {
            if (step == 30) {
                press(View::Vswr);
                press(View::Smith);
            }
            // Across the plot in long and short jumps, now and then off it.
            const QPoint at = step % 10 == 9 ? area.bottomRight() + QPoint(4, 4)
                                             : area.topLeft() + QPoint((step * 37) % area.width(),
                                                                       (step * 53 + step * step) % area.height());
            testsupport::hoverTo(chart(), at);
            const QImage shown = shownPixels();
            const QImage fresh = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), fresh.size());
            QVERIFY2(shown == fresh, qPrintable(QStringLiteral("after the move to %1, %2").arg(at.x()).arg(at.y())));
        }
    }

    void zoomPanAndRestoreInEveryView_data()
    {
        QTest::addColumn<View>("view");
        for (const View view : app::allViews)
            QTest::newRow(qPrintable(viewTitles[int(view)])) << view;
    }
    void zoomPanAndRestoreInEveryView()
    {
        QFETCH(View, view);
        load();
        press(view);
        const chart::Interval fullX = chart()->visibleX();
        const chart::Interval fullY = chart()->visibleY();
        const QRect area = chart()->plotArea();

        // The dragged rectangle is 120 by 80 pixels around the centre. The checks below need a
        // plot area more than twice that in both directions.
        const QPoint from = area.center() - QPoint(60, 40);
        drag(Qt::LeftButton, from, from + QPoint(120, 80));
        QVERIFY(chart()->isZoomed());
        const chart::Interval zoomedX = chart()->visibleX();
        const chart::Interval zoomedY = chart()->visibleY();
        QVERIFY(zoomedX.hi - zoomedX.lo < (fullX.hi - fullX.lo) / 2);
        QVERIFY(zoomedY.hi - zoomedY.lo < (fullY.hi - fullY.lo) / 2);
        QVERIFY(zoomedX.lo > fullX.lo && zoomedY.hi < fullY.hi);

        // A right drag to the right and down shows what lay left and above.
        drag(Qt::RightButton, area.center(), area.center() + QPoint(40, 30));
        QCOMPARE(views()->view(), view);
        QVERIFY(chart()->visibleX().lo < zoomedX.lo);
        QVERIFY(chart()->visibleY().hi > zoomedY.hi);
        // Panning must move the interval without changing its width; a changed width would mean
        // that the drag zoomed as well.
        QVERIFY(near(chart()->visibleX().hi - chart()->visibleX().lo, zoomedX.hi - zoomedX.lo, 1e-9));
        // The right button also opens the chart's menu, so a right drag must not end with it on
        // screen. The menu object has to exist even when it was never opened.
        QVERIFY(!chart()->findChild<QMenu*>(QStringLiteral("chartMenu"))->isVisible());

        // A click without movement restores the whole view, and the next checks want the exact
        // intervals from before the zoom.
        QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, area.center());
        QVERIFY(!chart()->isZoomed());
        QCOMPARE(chart()->visibleX().lo, fullX.lo);
        QCOMPARE(chart()->visibleY().hi, fullY.hi);
    }

    void frequencyZoomIsKeptFromViewToView()
    {
        load();
        const QRect area = chart()->plotArea();
        drag(Qt::LeftButton, area.topLeft() + QPoint(80, 40), area.topLeft() + QPoint(300, 200));
        const chart::Interval frequencies = chart()->visibleX();

        press(View::ReturnLoss);
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleX().lo, frequencies.lo);
        QCOMPARE(chart()->visibleX().hi, frequencies.hi);
        // The values are the new quantity's whole range.
        QCOMPARE(chart()->visibleY().hi, chart()->fullViewY().hi);
        QCOMPARE(chart()->visibleY().lo, chart()->fullViewY().lo);

        // The Smith chart has no frequency axis and shows itself whole, but passing through it
        // must not lose the frequencies: the phase view gets them back.
        press(View::Smith);
        QVERIFY(!chart()->isZoomed());
        press(View::Phase);
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleX().lo, frequencies.lo);

        // Undoing the zoom in one view has to clear it for the others, so the VSWR view must not
        // bring back the old frequencies.
        QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, area.center());
        press(View::Vswr);
        QVERIFY(!chart()->isZoomed());
    }

    void bandBarsLieWhereTheyDoInTheVswrView_data()
    {
        QTest::addColumn<View>("view");
        for (const View view : {View::ReturnLoss, View::ResistanceAndReactance, View::ImpedanceMagnitude, View::Phase})
            QTest::newRow(qPrintable(viewTitles[int(view)])) << view;
    }
    void bandBarsLieWhereTheyDoInTheVswrView()
    {
        QFETCH(View, view);
        // Titled as the other views are, the VSWR view's plot has their height.
        views()->axisTitles().setOn(true);
        load();
        const QRect bars = greenBounds(picture());
        QVERIFY(bars.height() > 5 && bars.width() > 100);
        press(view);
        QVERIFY(showsBar40(bars.top(), bars.bottom()));

        // Zoomed into the frequencies, the bars follow as in the VSWR view.
        press(View::Vswr);
        chart()->zoomTo({6.9, 7.3}, chart()->fullViewY());
        chart()->repaint();
        const QRect zoomedBars = greenBounds(picture());
        QCOMPARE(zoomedBars.top(), bars.top());
        press(view);
        QVERIFY(chart()->XGraphToImage(7.2) - chart()->XGraphToImage(7.0) > 200);
        QVERIFY(showsBar40(bars.top(), bars.bottom()));
    }

    // Zoomed into VSWR 1 ... 3 the bars grew over the frequency labels, and in
    // the other views a zoom or pan moved them off the plot's bottom edge.
    void bandBarsKeepTheirDepthThroughZoomAndPan_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<double>("from"); // the values shown, in shares of the full view
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("panUp"); // pixels the data are dragged up, after the zoom
        QTest::addColumn<QString>("bars"); // "full": as in the full view; "at 1": under VSWR 1; "none"
        const double step = 1.0 / 19.0; // one VSWR in the VSWR view's full view
        QTest::newRow("VSWR 1 ... 3") << View::Vswr << 0.0 << 2 * step << 0 << "full";
        QTest::newRow("VSWR 5 ... 10") << View::Vswr << 4 * step << 9 * step << 0 << "full";
        QTest::newRow("VSWR 0.2 ... 4") << View::Vswr << -0.8 * step << 3 * step << 0 << "at 1";
        QTest::newRow("VSWR, panned up") << View::Vswr << 0.0 << 1.0 << 120 << "at 1";
        QTest::newRow("VSWR, panned down") << View::Vswr << 0.0 << 1.0 << -120 << "full";
        QTest::newRow("VSWR 1 above the plot") << View::Vswr << 0.0 << 2 * step << 800 << "none";
        QTest::newRow("return loss zoomed") << View::ReturnLoss << 0.3 << 0.6 << 0 << "full";
        QTest::newRow("return loss panned") << View::ReturnLoss << 0.0 << 1.0 << 150 << "full";
        QTest::newRow("|Z| zoomed and panned") << View::ImpedanceMagnitude << 0.1 << 0.2 << -90 << "full";
        QTest::newRow("phase zoomed") << View::Phase << 0.45 << 0.5 << 0 << "full";
    }
    void bandBarsKeepTheirDepthThroughZoomAndPan()
    {
        QFETCH(View, view);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, panUp);
        QFETCH(QString, bars);
        load();
        press(view);
        const QRect full = greenBounds(picture());
        QVERIFY(full.height() > 5);
        const chart::Interval shown = chart()->fullViewY();
        const auto at = [&shown](double share) { return shown.lo + (shown.hi - shown.lo) * share; };
        chart()->zoomTo({6.9, 7.3}, {at(from), at(to)});
        chart()->repaint();
        if (panUp != 0) {
            const QPoint middle = chart()->plotArea().center();
            drag(Qt::RightButton, middle, middle - QPoint(0, panUp));
        }
        if (bars == QLatin1String("none")) {
            QCOMPARE(greenBounds(picture()), QRect());
            return;
        }
        const int top = bars == QLatin1String("full") ? full.top() : chart()->YGraphToImage(1.0);
        QVERIFY(showsBar40(top, top + full.height() - 1));
    }

    void axisTitlesNameTheAxesOfEveryView_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("asked"); // "Axis titles" chosen in the chart's menu
        QTest::addColumn<QString>("across");
        QTest::addColumn<QString>("up");
        const QString frequency = QStringLiteral("Frequency (MHz)");
        QTest::newRow("VSWR as always") << View::Vswr << false << "" << "";
        QTest::newRow("VSWR asked for") << View::Vswr << true << frequency << "VSWR";
        QTest::newRow("return loss") << View::ReturnLoss << false << frequency << "Return loss (dB)";
        QTest::newRow("R and X") << View::ResistanceAndReactance << false << frequency << "R, X (\u03a9)";
        QTest::newRow("|Z|") << View::ImpedanceMagnitude << true << frequency << "|Z| (\u03a9)";
        QTest::newRow("phase") << View::Phase << false << frequency << "Phase (\u00b0)";
        QTest::newRow("Smith chart") << View::Smith << true << "" << "";
        QTest::newRow("Q") << View::QualityFactor << false << frequency << "Q";
        QTest::newRow("|Γ|") << View::ReflectionMagnitude << false << frequency << "|\u0393|";
    }
    void axisTitlesNameTheAxesOfEveryView()
    {
        QFETCH(View, view);
        QFETCH(bool, asked);
        QFETCH(QString, across);
        QFETCH(QString, up);
        load();
        const QImage untitled = picture();
        if (asked) {
            QStringList seen;
            rightClickAndChoose(chart(), QStringList{QStringLiteral("Axis titles")}, seen);
            QTRY_VERIFY(views()->axisTitles().isOn());
        }
        press(view);
        QCOMPARE(chart()->acrossTitle(), across);
        QCOMPARE(chart()->upTitle(), up);
        press(View::Vswr);
        QCOMPARE(picture() == untitled, !asked);
    }

    void axisTitlesAreKeptForTheNextStart()
    {
        QStringList seen;
        rightClickAndChoose(chart(), QStringList{QStringLiteral("Axis titles")}, seen);
        QTRY_VERIFY(views()->axisTitles().isOn());
        restartWindow();
        QVERIFY(views()->axisTitles().isOn());
        QCOMPARE(chart()->upTitle(), QStringLiteral("VSWR"));
        QAction* action = m_window->findChild<QAction*>(QStringLiteral("axisTitles"));
        QVERIFY(action && action->isChecked());
        rightClickAndChoose(chart(), QStringList{QStringLiteral("Axis titles")}, seen);
        QTRY_VERIFY(!views()->axisTitles().isOn());
        restartWindow();
        QVERIFY(!views()->axisTitles().isOn());
        QCOMPARE(chart()->upTitle(), QString());
    }

    void smithChartDrawsTheBandsOnTheCurves()
    {
        load();
        press(View::Smith);
        QCOMPARE(greenBounds(picture()), QRect());
        // 7.0 and 7.1 MHz in the 40 m band, 14.1 MHz in the 20 m band.
        const std::vector<chart::IndexRange> inBands{{1, 3}, {4, 5}};
        QCOMPARE(chart()->Series(0)->emphasis(), inBands);
        // Another plan's bands emphasise other points; back in a Cartesian
        // view nothing is emphasised.
        views()->setBands({{"test", 5.9, 6.1}});
        QCOMPARE(chart()->Series(0)->emphasis(), (std::vector<chart::IndexRange>{{0, 1}}));
        press(View::Phase);
        QVERIFY(chart()->Series(0)->emphasis().empty());
    }

    void viewIsKeptWhileFilesComeAndGo()
    {
        // Chosen while no file is loaded, so the first curve must already come up with two lines.
        press(View::ResistanceAndReactance);
        load(QStringLiteral("first.s1p"));
        load(QStringLiteral("second.s1p"));
        QCOMPARE(chart()->SeriesCount(), 4);
        QCOMPARE(legend().count(), 2);
        // Colours by curves, not by lines drawn.
        QCOMPARE(legend().entry(1)->colorIndex(), 1);

        // Hiding hides both lines of the curve.
        QTest::mouseClick(legend().entry(0)->label(), Qt::LeftButton);
        // These pointers are kept across the reload below, which works because a reload refills
        // the same line objects. They are not used after the curve is removed.
        const std::vector<chart::TLineSeries*> firstLines = legend().entry(0)->curve()->lines();
        QCOMPARE(firstLines.size(), std::size_t(2));
        for (const chart::TLineSeries* line : firstLines)
            QVERIFY(!line->isVisible());

        // A reload draws the same lines again, the hidden one still hidden.
        m_files->write(QStringLiteral("first.s1p"), "# MHz S RI R 50\n7.1 0.1 -0.05\n7.2 0.1 -0.05\n");
        QTest::keySequence(m_window.get(), QKeySequence::Refresh);
        QVERIFY(testsupport::waitForLoads(*m_window));
        // The file now has two points instead of six, so a count of 2 proves that the new content
        // reached the second line too, although it is hidden.
        QTRY_COMPARE(firstLines[1]->Count(), std::size_t(2));
        QCOMPARE(views()->view(), View::ResistanceAndReactance);
        QCOMPARE(chart()->SeriesCount(), 4);
        QCOMPARE(legend().entry(0)->curve()->lines(), firstLines);
        QVERIFY(!firstLines[1]->isVisible());
        QTest::mouseClick(legend().entry(0)->label(), Qt::LeftButton);
        QVERIFY(firstLines[1]->isVisible());

        // Removing a curve takes both its lines.
        QStringList seen;
        rightClickAndChoose(legend().entry(0)->label(), QStringLiteral("Remove"), seen);
        QTRY_COMPARE(legend().count(), 1);
        QCOMPARE(chart()->SeriesCount(), 2);
        QCOMPARE(views()->view(), View::ResistanceAndReactance);

        // Empties the chart altogether; the file loaded next must still be drawn as R and X, with
        // its dashed second line.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(chart()->SeriesCount(), 0);
        load(QStringLiteral("third.s1p"));
        QCOMPARE(chart()->SeriesCount(), 2);
        QCOMPARE(chart()->Series(1)->LinePen.style(), Qt::DashLine);
    }

    void stateComesBackAsSet_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("return loss zoomed") << View::ReturnLoss << true;
        QTest::newRow("Smith zoomed") << View::Smith << true;
        QTest::newRow("phase whole") << View::Phase << false;
    }
    void stateComesBackAsSet()
    {
        QFETCH(View, view);
        QFETCH(bool, zoomed);
        load();
        // The horizontal interval is in the view's own units: the real part of the reflection for
        // Smith, MHz for the others.
        const chart::Interval x = view == View::Smith ? chart::Interval{-0.5, 0.5} : chart::Interval{6.5, 7.5};
        const chart::Interval y{-0.25, 0.75};
        views()->setState({view, zoomed, x, y});
        chart()->repaint();
        const app::ViewState state = views()->state();
        QCOMPARE(state.view, view);
        QCOMPARE(state.zoomed, zoomed);
        QCOMPARE(chart()->isZoomed(), zoomed);
        // Setting the state from code must also tick the matching menu action, which is found by
        // its object name, "view_" plus the view's key.
        QCOMPARE(m_window->findChild<QAction*>(QStringLiteral("view_") + app::viewKey(view))->isChecked(), true);
        if (zoomed) {
            // The Smith chart widens one interval for its equal scale.
            QVERIFY(state.x.lo <= x.lo && state.x.hi >= x.hi && state.y.lo <= y.lo && state.y.hi >= y.hi);
            QVERIFY(view == View::Smith || (state.x.lo == x.lo && state.y.hi == y.hi));
        }
        // With zoomed false the empty intervals are not used as limits: the whole VSWR range, up
        // to 20, is shown again.
        views()->setState({View::Vswr, false, {}, {}});
        QCOMPARE(views()->view(), View::Vswr);
        QVERIFY(!chart()->isZoomed());
        QCOMPARE(chart()->fullViewY().hi, 20.0);
    }
};

// Creates the QApplication that widgets need and runs the slots. The class has Q_OBJECT inside a
// .cpp, so its moc output must be included after the class definition.
QTEST_MAIN(TestViews)
#include "tst_views.moc"
