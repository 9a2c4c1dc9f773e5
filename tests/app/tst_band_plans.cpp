/*
 * Checks how a choice of band plan reaches what the user sees: bars on the chart, the legend's
 * figures, tooltips, the "Zoom to band" menu and the settings file. The helpers work through the
 * real menus and dialogs and read the outcome from grabbed pixels, texts or the plan the window
 * holds. A modal dialog takes over the call that opens it, so its answer is queued before the
 * click; inEditor does so for the band editor, and the work passed to it queues further answers
 * from within. Settings are read when a window starts, so tests on them write or choose first and
 * then call restartWindow.
 */
#include "app_test_support.h"

#include "app/bands/band_editor.h"
#include "app/bands/band_plan_choice.h"
#include "app/common/native_paths.h"
#include "app/legend/legend_panel.h"
#include "app/menus/chart_menu.h"
#include "app/settings/user_settings.h"
#include "app/tables/band_table_control.h"
#include "app/tables/table_window.h"
#include "app/views/view_chart.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/band_file.h"
#include "rf/band_row.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <limits>

// Lets the zoom test carry a View in a column of its data table, through Qt's meta-type system.
Q_DECLARE_METATYPE(app::View)

using testsupport::answerErrorDialog;
using testsupport::answerOpenDialog;
using testsupport::answerSaveDialog;
using testsupport::chooseFromMenu;
using testsupport::dataLines;
using testsupport::ErrorDialogSeen;
using testsupport::loadThroughDialog;
using testsupport::waitForLoads;
using testsupport::rightClickAndChoose;
using testsupport::SaveDialogSeen;
using testsupport::whenDialogShows;

namespace {

// Compared exactly with grabbed pixels. A bar drawn in any other shade, or blended with what lies
// under it, would not be found by barAt and barFrom.
const QColor barColor(0, 255, 0);

// A sweep from `lowMHz` to `highMHz` with a point every `stepMHz`.
QByteArray sweepFile(double lowMHz, double highMHz, double stepMHz)
{
    QByteArray text = "# MHZ S RI R 50\r\n";
    // Adding the step again and again gathers rounding error, so the loop may run half a step past
    // the end. From 1 to 30 in steps of 0.05 that keeps the point at 30 and gives 581 points,
    // without a further one at 30.05.
    for (double f = lowMHz; f <= highMHz + stepMHz / 2; f += stepMHz)
        text += QByteArray::number(f, 'f', 4) + " 0.2 -0.1\r\n";
    return text;
}

// Double-clicks the cell as a user does and types `text` over what is there.
void typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    QVERIFY(item);
    const QPoint at = table->visualItemRect(item).center();
    // The single click makes the cell current and ends an edit elsewhere; the double click then
    // opens the cell's editor.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* edit = nullptr;
    // The editor is a line edit inside the table's viewport. One left over from another cell may
    // still be waiting for deletion, so the editor taken must be visible and cover the point
    // clicked. It can take a moment to appear, hence a function to be tried repeatedly.
    const auto findEditor = [&] {
        for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>()) {
            if (candidate->isVisible() && candidate->geometry().contains(at))
                edit = candidate;
        }
        return edit != nullptr;
    };
    QTRY_VERIFY(findEditor());
    edit->selectAll();
    // An empty text sends no keys, so the selected old text has to be deleted by hand for a cell
    // to be emptied.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The delegate hands the text over once the event loop runs again.
    QTRY_COMPARE(item->text(), text);
}

// The table's rows as "name | lower | upper".
QStringList tableRows(const QTableWidget* table)
{
    // Each of the three cells in a row has to hold an item, since QTableWidget::item() gives null
    // for a cell without one.
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << QStringList{table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text()}.join(" | ");
    return rows;
}

// Plans count as equal when they would be written as the same band file: same bands, same order,
// same names and edges as text.
bool samePlan(const rf::BandPlan& a, const rf::BandPlan& b)
{
    return rf::bandFileText(a) == rf::bandFileText(b);
}

} // namespace

class BandPlansTest : public testsupport::WindowTest {
    Q_OBJECT

    chart::TChart& chart() { return *m_window->Chart1; }

    // Whether a band bar covers `megahertz` on the chart as it shows now.
    bool barAt(double megahertz)
    {
        // rows.bottom is one past the strip's last pixel row, so the middle is taken over top to
        // bottom - 1: for 100 and 109 that is row 104. The frequency goes through the chart's own
        // mapping, so the probe follows a zoom or a change of scale.
        const app::BarRows rows = app::bandBarRows(chart(), m_window->views()->view());
        const QImage image = chart().grab().toImage();
        const QPoint at(chart().XGraphToImage(megahertz), (rows.top + rows.bottom - 1) / 2);
        return image.pixelColor(at) == barColor;
    }

    // The pixel row through the bars from `fromX` to the chart's right edge:
    // whether any of it is a bar's.
    bool barFrom(int fromX)
    {
        const app::BarRows rows = app::bandBarRows(chart(), m_window->views()->view());
        const QImage image = chart().grab().toImage();
        const int y = (rows.top + rows.bottom - 1) / 2;
        // Runs to the edge of the image and not of the plot, so a bar drawn out into the right
        // margin is found as well.
        for (int x = fromX; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == barColor)
                return true;
        }
        return false;
    }

    // Reads the first legend entry, so a file has to be loaded before this is called.
    QString figures() { return m_window->legend()->figuresText(m_window->legend()->entry(0)); }

    void choosePlan(const QString& title)
    {
        // seen collects the titles the menus offered. A plan that is missing fails here with the
        // list that was there, not later at some pixel.
        QStringList seen;
        rightClickAndChoose(&chart(), QStringList{"Bands", title}, seen);
        QVERIFY2(seen.contains(title), qPrintable(seen.join(", ")));
    }

    // Opens the band editor through the chart's menu and runs `work` on it
    // while it shows; `work` ends it.
    void inEditor(const std::function<void(app::BandEditor*)>& work)
    {
        // Set once work has returned. The handler refers to this and to work by reference, so the
        // function must not return before then; the wait at its end sees to that and also fails if
        // the editor does not come up.
        bool ran = false;
        whenDialogShows(QStringLiteral("BandEditor"), [&](QDialog* dialog) {
            auto* editor = qobject_cast<app::BandEditor*>(dialog);
            // Makes the editor the active window within the application, so that keys and focus
            // reach it even where the window system has not activated it.
            QApplication::setActiveWindow(editor);
            work(editor);
            ran = true;
            // Most callers close the editor themselves. One that leaves it open, or stops early at
            // a failed check inside work, would otherwise hold up the menu command behind the
            // modal dialog.
            if (editor->isVisible())
                editor->reject();
        });
        QStringList seen;
        rightClickAndChoose(&chart(), QStringList{"Bands", "Edit bands..."}, seen);
        QTRY_VERIFY(ran);
    }

    static QPushButton* button(app::BandEditor* editor, const char* name)
    {
        return editor->findChild<QPushButton*>(QLatin1String(name));
    }

    static void resetTo(app::BandEditor* editor, const QString& title)
    {
        // The button opens a menu of plans, so the choice from it is arranged before the click.
        // Replaces the rows in the editor's table.
        QStringList seen;
        chooseFromMenu(title, seen);
        QTest::mouseClick(button(editor, "resetBands"), Qt::LeftButton);
        QTRY_VERIFY(seen.contains(title));
    }

    // The tooltip the chart gives when the pointer rests at `megahertz` on
    // the bars' strip (`aboveBars`: on the plot over it instead); empty for
    // none.
    QString toolTipAt(double megahertz, bool aboveBars = false)
    {
        // A tip goes a moment after it is told to.
        QToolTip::hideText();
        // A tip that is still fading would be read as the answer for the new place. If it does not
        // go, the text returned matches no tip a test expects, so the comparison fails and says
        // why.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("an old tip stays");
        const app::BarRows rows = app::bandBarRows(chart(), m_window->views()->view());
        // The place above the bars is one strip height over the strip's top: with rows 100 to 109
        // that is row 91, on the plot. Otherwise the strip's middle row is used.
        const int y = aboveBars ? rows.top - (rows.bottom - rows.top) : (rows.top + rows.bottom - 1) / 2;
        const QPoint at(chart().XGraphToImage(megahertz), y);
        // Sent straight to the chart, so neither a real pointer nor the delay before a tip is
        // needed. sendEvent returns after the event is handled, and the tip can be read at once.
        QHelpEvent help(QEvent::ToolTip, at, chart().mapToGlobal(at));
        QApplication::sendEvent(&chart(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Ctrl+`key` as a user presses it: the window is active again once the
    // menus are shut, as on a desktop.
    void pressView(int key, app::View expected)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(m_window->views()->view(), expected);
        chart().repaint();
    }

    // Zooms through "Zoom to band" in the chart's menu; the bands listed.
    QStringList zoomToBand(const QString& band)
    {
        // A title that no band has, such as "no such band", opens the menu and so lists the bands
        // without zooming.
        QStringList seen;
        rightClickAndChoose(&chart(), QStringList{"Zoom to band", band}, seen);
        QStringList listed;
        for (const QAction* action : m_window->findChild<QMenu*>("zoomToBandMenu")->actions())
            listed << action->text();
        return listed;
    }

private:
    // Opening a file records it among the recent ones; the band choice
    // must not be written until the user makes one.
    bool bandSettingsWritten() const
    {
        // Looks for the group as a whole, so one key under it, be it bands/plan or bands/ownTable,
        // is enough to count as written.
        return QSettings(settingsFile(), QSettings::IniFormat).childGroups().contains(QStringLiteral("bands"));
    }

private slots:
    void firstStartShowsTheBuiltInPlanAndWritesNothing()
    {
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
        QVERIFY(samePlan(m_window->bandPlan()->bands(), rf::builtInBands()));
        loadThroughDialog(*m_window, m_files->write("hf.s1p", sweepFile(1.0, 30.0, 0.05)));
        for (const rf::Band& band : rf::builtInBands())
            QVERIFY2(barAt((band.lower + band.upper) / 2), band.name.c_str());
        // Probes between the built-in bars. 7.25 lies just above the 40 m band's end at 7.2, and
        // 1.9 lies where Region 1 has a band but this plan has none.
        for (double gap : {1.9, 5.0, 7.25, 12.0, 16.0, 26.0})
            QVERIFY2(!barAt(gap), qPrintable(QString::number(gap)));

        QStringList seen;
        // Asks for an entry that does not exist: the submenu opens and its titles land in seen,
        // while the plan stays as it is.
        rightClickAndChoose(&chart(), QStringList{"Bands", "no such entry"}, seen);
        QVERIFY(seen.contains("Built-in"));
        QVERIFY(m_window->findChild<QAction*>("bands_builtin")->isChecked());
        // There is no table of the user's own yet, so the entry to choose it stays hidden.
        QVERIFY(!m_window->findChild<QAction*>("bands_own")->isVisible());
        QVERIFY(!bandSettingsWritten());
    }

    void choosingAPlanChangesTheBarsAndTheFigures_data()
    {
        QTest::addColumn<QString>("plan");
        // Picks the sweep up to 1500 MHz instead of 30, without which probes such as 223.5 MHz
        // would lie off the axis.
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("probe");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QString>("shownBand");
        QTest::addColumn<QString>("absentBand");
        QTest::newRow("built-in 40 m ends at 7.2") << "Built-in" << false << 7.25 << false << "7.000 ... 7.200 MHz"
                                                   << "1.810 ... 2.000 MHz";
        QTest::newRow("region 1 has 160 m") << "IARU Region 1" << false << 1.9 << true << "1.810 ... 2.000 MHz"
                                            << "7.000 ... 7.300 MHz";
        QTest::newRow("region 2 40 m to 7.3") << "IARU Region 2" << false << 7.25 << true << "7.000 ... 7.300 MHz"
                                              << "7.000 ... 7.200 MHz";
        QTest::newRow("region 2 has 1.25 m") << "IARU Region 2" << true << 223.5 << true << "222.000 ... 225.000 MHz"
                                             << "70.000 ... 70.500 MHz";
        QTest::newRow("region 3 lacks 1.25 m") << "IARU Region 3" << true << 223.5 << false
                                               << "430.000 ... 440.000 MHz" << "222.000 ... 225.000 MHz";
        QTest::newRow("region 1 70 cm from 430") << "IARU Region 1" << true << 425.0 << false
                                                 << "70.000 ... 70.500 MHz" << "420.000 ... 450.000 MHz";
        QTest::newRow("region 2 70 cm from 420") << "IARU Region 2" << true << 425.0 << true
                                                 << "420.000 ... 450.000 MHz" << "430.000 ... 440.000 MHz";
    }

    void choosingAPlanChangesTheBarsAndTheFigures()
    {
        QFETCH(QString, plan);
        QFETCH(bool, wide);
        QFETCH(double, probe);
        QFETCH(bool, bar);
        QFETCH(QString, shownBand);
        QFETCH(QString, absentBand);
        // A step of 0.25 MHz still puts three points, 70, 70.25 and 70.5, into the 70 to 70.5 MHz
        // band whose figures some rows look for, while keeping the long sweep to about 6000
        // points.
        const QByteArray file = wide ? sweepFile(1.0, 1500.0, 0.25) : sweepFile(1.0, 30.0, 0.05);
        loadThroughDialog(*m_window, m_files->write("sweep.s1p", file));
        // None of the probes lies in a built-in band.
        QVERIFY(!barAt(probe));

        choosePlan(plan);
        QCOMPARE(barAt(probe), bar);
        QVERIFY2(figures().contains(shownBand), qPrintable(figures()));
        QVERIFY2(!figures().contains(absentBand), qPrintable(figures()));
    }

    void barsStopWhereTheAxisEnds()
    {
        loadThroughDialog(*m_window, m_files->write("hf.s1p", sweepFile(1.0, 30.0, 0.05)));
        choosePlan("IARU Region 2");
        // 6 m to 23 cm lie past 30 MHz.
        QVERIFY(!barFrom(chart().XGraphToImage(30.0) + 1));
        // Proves that bars were drawn at all: a chart without any would pass the check before it.
        QVERIFY(barAt(29.0));
    }

    void hoveringABarTellsItsBand_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("probe");
        QTest::addColumn<QString>("tip");
        const QByteArray hf = sweepFile(1.0, 30.0, 0.05);
        QTest::newRow("built-in 20 m") << "Built-in" << hf << 14.2 << "20 m: 14.000 ... 14.350 MHz";
        QTest::newRow("region 2 40 m") << "IARU Region 2" << hf << 7.25 << "40 m: 7.000 ... 7.300 MHz";
        // The sweep from 5.3 to 5.4 makes this band of 0.015 MHz about 15 % of the axis, wide
        // enough to hit with certainty. Its edges need a fourth decimal, where 14.000 gets by with
        // three.
        QTest::newRow("60 m edges to the last digit")
            << "IARU Region 1" << sweepFile(5.3, 5.4, 0.001) << 5.36 << "60 m: 5.3515 ... 5.3665 MHz";
        // The axis ends at 3.7 MHz, inside the band. The tip still names the band's own edge,
        // 4.000, and not the place where the bar is cut.
        QTest::newRow("whole edges where the axis cuts the bar")
            << "IARU Region 2" << sweepFile(1.0, 3.7, 0.05) << 3.6 << "80 m: 3.500 ... 4.000 MHz";
        QTest::newRow("between bars") << "Built-in" << hf << 12.0 << "";
        // Region 1 has a 6 m band, but in a sweep to 30 MHz the probe falls to the right of the
        // axis's end, where no bar is drawn and no tip may come.
        QTest::newRow("off the axis") << "IARU Region 1" << hf << 50.5 << "";
    }

    void hoveringABarTellsItsBand()
    {
        QFETCH(QString, plan);
        QFETCH(QByteArray, file);
        QFETCH(double, probe);
        QFETCH(QString, tip);
        loadThroughDialog(*m_window, m_files->write("sweep.s1p", file));
        choosePlan(plan);
        QCOMPARE(toolTipAt(probe), tip);
        QCOMPARE(toolTipAt(probe, true), QString());
    }

    void theSmithChartHasNoBarsToTell()
    {
        loadThroughDialog(*m_window, m_files->write("hf.s1p", sweepFile(1.0, 30.0, 0.05)));
        QCOMPARE(toolTipAt(21.2), "15 m: 21.000 ... 21.450 MHz");
        pressView(Qt::Key_6, app::View::Smith);
        // Across the Smith chart lie reflection values and not frequencies, so the same 21.2
        // points to no band there.
        QCOMPARE(toolTipAt(21.2), QString());
    }

    void zoomToBandListsTheBandsTheCurvesReach_data()
    {
        QTest::addColumn<QString>("plan");
        // Sweep ends in pairs, one file for each pair: two values make one file, four make two.
        QTest::addColumn<QList<double>>("edges");
        QTest::addColumn<QStringList>("listed");
        // The sweep stops exactly on the lower edge of 20 m, and touching the edge counts as
        // reaching the band. The next row stops at 13.99 and loses it.
        QTest::newRow("short HF sweep") << "Built-in" << QList<double>{6.9, 14.0} << QStringList{"40 m", "30 m", "20 m"};
        QTest::newRow("ends short of the band") << "Built-in" << QList<double>{6.9, 13.99}
                                                << QStringList{"40 m", "30 m"};
        QTest::newRow("inside one band") << "IARU Region 2" << QList<double>{144.5, 145.0} << QStringList{"2 m"};
        // The chart's axis runs on from 1.9 to 50.1 MHz, but no curve has points there. The bands
        // in the gap must not be listed.
        QTest::newRow("two files, gap between") << "IARU Region 1" << QList<double>{1.85, 1.9, 50.1, 50.2}
                                                << QStringList{"160 m", "6 m"};
    }

    void zoomToBandListsTheBandsTheCurvesReach()
    {
        QFETCH(QString, plan);
        QFETCH(QList<double>, edges);
        QFETCH(QStringList, listed);
        QStringList files;
        // Takes the edges two at a time and names each file after the index of its first one, so
        // four edges give sweep0.s1p and sweep2.s1p. A hundredth of the width as step makes about
        // 101 points.
        for (qsizetype i = 0; i + 1 < edges.size(); i += 2) {
            const double step = (edges[i + 1] - edges[i]) / 100;
            files << m_files->write(QStringLiteral("sweep%1.s1p").arg(i), sweepFile(edges[i], edges[i + 1], step));
        }
        m_window->loadFiles(files);
        QVERIFY(waitForLoads(*m_window));
        choosePlan(plan);
        QCOMPARE(zoomToBand("no such band"), listed);
        QVERIFY(!chart().isZoomed());
    }

    void zoomToBandZoomsAndAClickRestores_data()
    {
        QTest::addColumn<int>("viewKey");
        QTest::addColumn<app::View>("view");
        QTest::newRow("VSWR") << int(Qt::Key_1) << app::View::Vswr;
        QTest::newRow("R and X") << int(Qt::Key_3) << app::View::ResistanceAndReactance;
        QTest::newRow("phase") << int(Qt::Key_5) << app::View::Phase;
    }

    void zoomToBandZoomsAndAClickRestores()
    {
        QFETCH(int, viewKey);
        QFETCH(app::View, view);
        // From 0.1 - 0.1j to 0.3 + 0.1j across the file: inside 20 m the
        // values span a small part of the whole.
        QByteArray file = "# MHZ S RI R 50\r\n";
        for (int i = 0; i <= 200; ++i) {
            // Share 0.4 is 14 MHz and 0.435 is 14.35 MHz, so 20 m covers 0.18 - 0.02j to 0.187 -
            // 0.013j, a small piece of the sweep. At 0.05 MHz a step, eight points fall in the
            // band.
            const double share = i / 200.0;
            file += QByteArray::number(10.0 + 10.0 * share, 'f', 3) + ' ' + QByteArray::number(0.1 + 0.2 * share) + ' '
                    + QByteArray::number(-0.1 + 0.2 * share) + "\r\n";
        }
        loadThroughDialog(*m_window, m_files->write("sweep.s1p", file));
        pressView(viewKey, view);
        // Taken before the zoom, to show below that the value axis became narrower too and not
        // just the frequency axis.
        const chart::Interval fullY = chart().fullViewY();

        zoomToBand("20 m");
        QVERIFY(chart().isZoomed());
        // The zoom leaves 5 % of the band's width free on each side: 0.35 MHz times 0.05 is
        // 0.0175, which gives 13.9825 to 14.3675.
        QCOMPARE(chart().visibleX().lo, 14.0 - 0.0175);
        QCOMPARE(chart().visibleX().hi, 14.35 + 0.0175);
        const chart::Interval y = chart().visibleY();
        // The VSWR axis does not follow the data when zoomed to a band: it runs from 1 to 3. The
        // other views are fitted to the values instead.
        if (view == app::View::Vswr) {
            QCOMPARE(y.lo, 1.0);
            QCOMPARE(y.hi, 3.0);
        } else {
            // The axis holds every visible value over the zoomed frequencies,
            // with a little room and no more.
            double lo = std::numeric_limits<double>::infinity();
            // Starts from infinities the wrong way round, so the first visible value sets both. If
            // no point were visible, lo < hi would fail instead of the later checks passing on
            // nothing.
            double hi = -lo;
            for (int i = 0; i < chart().SeriesCount(); ++i) {
                const chart::TLineSeries& series = *chart().Series(i);
                for (std::size_t p = 0; p < series.Count(); ++p) {
                    if (series.XValue(p) >= chart().visibleX().lo && series.XValue(p) <= chart().visibleX().hi) {
                        lo = std::min(lo, series.YValue(p));
                        hi = std::max(hi, series.YValue(p));
                    }
                }
            }
            QVERIFY(lo < hi);
            QVERIFY(y.lo < lo && y.hi > hi);
            // Allows a quarter more than the values need. An axis left at its full range would
            // show them as well, and this bound is what rules it out.
            QVERIFY(y.hi - y.lo < (hi - lo) * 1.25);
            QVERIFY(y.hi - y.lo < fullY.hi - fullY.lo);
        }

        QTest::mouseClick(&chart(), Qt::LeftButton, {}, chart().plotArea().center());
        QVERIFY(!chart().isZoomed());
    }

    void zoomToBandOnTheSmithChartShowsTheBandsPart()
    {
        QByteArray file = "# MHZ S RI R 50\r\n";
        for (int i = 0; i <= 200; ++i) {
            // The real part runs from -0.8 to 0.8 while the imaginary part stays at 0.1. 14 MHz is
            // share 0.4, so -0.8 + 0.64 = -0.16; 14.35 MHz is 0.435, so -0.8 + 0.696 = -0.104.
            const double share = i / 200.0;
            file += QByteArray::number(10.0 + 10.0 * share, 'f', 3) + ' ' + QByteArray::number(-0.8 + 1.6 * share)
                    + " 0.1\r\n";
        }
        loadThroughDialog(*m_window, m_files->write("sweep.s1p", file));
        pressView(Qt::Key_6, app::View::Smith);
        zoomToBand("20 m");
        QVERIFY(chart().isZoomed());
        // The points in 20 m reflect -0.16 ... -0.104 + 0.1j.
        const chart::Interval re = chart().visibleX();
        const chart::Interval im = chart().visibleY();
        QVERIFY2(re.lo < -0.16 && re.hi > -0.104, qPrintable(QStringLiteral("%1 %2").arg(re.lo).arg(re.hi)));
        QVERIFY(im.lo < 0.1 && im.hi > 0.1);
        // The band's points are 0.056 wide and have no height, since the imaginary part is
        // constant. The view must still give them some height, yet stay well under the 2 units
        // that the whole unit circle takes.
        QVERIFY(re.hi - re.lo < 0.5 && im.hi - im.lo < 0.5);
    }

    void zoomToBandIsGreyedWithoutCurves()
    {
        QStringList seen;
        rightClickAndChoose(&chart(), QStringList{"no such entry"}, seen);
        auto* menu = m_window->findChild<QMenu*>("zoomToBandMenu");
        QVERIFY(menu);
        QVERIFY(!menu->isEnabled());
        QVERIFY(menu->actions().isEmpty());
    }

    void editorRefusesABadRow_data()
    {
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("message");
        // The cell the editor has to make current after the refusal: 0 is the name, 1 the lower
        // edge, 2 the upper. Edges in the wrong order count against the lower one.
        QTest::addColumn<int>("column");
        QTest::newRow("lower above upper") << '.' << "X" << "7.3" << "7" << "Row 10: The lower edge 7.300 MHz is not below the upper edge 7.000 MHz." << 1;
        QTest::newRow("equal edges") << '.' << "X" << "5" << "5.000" << "Row 10: The lower edge 5.000 MHz is not below the upper edge 5.000 MHz." << 1;
        // Also checks that the message writes its numbers with the user's decimal sign, 7,300 and
        // not 7.300.
        QTest::newRow("German order") << ',' << "X" << "7,3" << "7,0" << "Row 10: The lower edge 7,300 MHz is not below the upper edge 7,000 MHz." << 1;
        QTest::newRow("word") << '.' << "X" << "abc" << "7" << "Row 10: The lower edge \"abc\" is not a number in MHz." << 1;
        QTest::newRow("upper missing") << '.' << "X" << "7" << "" << "Row 10: The upper edge is missing." << 2;
        // The reverse of a German user typing points, which is accepted: without a decimal comma
        // in the locale, a comma is refused.
        QTest::newRow("comma in C") << '.' << "X" << "7" << "7,2" << "Row 10: The upper edge \"7,2\" is not a number in MHz." << 2;
        QTest::newRow("grouped German") << ',' << "X" << "1.240,5" << "1300" << "Row 10: The lower edge \"1.240,5\" is not a number in MHz." << 1;
        QTest::newRow("below zero") << '.' << "X" << "-1" << "2" << "Row 10: The lower edge -1.000 MHz is below 0 MHz." << 1;
        QTest::newRow("no name") << '.' << "" << "1" << "2" << "Row 10: The band has no name." << 0;
        // "40 m" is already in the built-in plan that the editor opens with. The expected words
        // come from the rf library, so editor and library have to tell the problem alike.
        QTest::newRow("name again") << '.' << "40 m" << "1" << "2"
                                     << QString::fromStdString("Row 10: " + rf::repeatedNameProblem("40 m") + ".") << 0;
    }

    void editorRefusesABadRow()
    {
        QFETCH(char, decimalSeparator);
        QFETCH(QString, name);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, message);
        QFETCH(int, column);
        // Set before the editor opens, because the cells are filled and the messages written with
        // the window's decimal sign.
        m_window->applyLocale(decimalSeparator == ',' ? QLocale(QLocale::German) : QLocale::c());

        ErrorDialogSeen refusal;
        inEditor([&](app::BandEditor* editor) {
            QTableWidget* table = editor->table();
            QTest::mouseClick(button(editor, "addBand"), Qt::LeftButton);
            // The built-in plan has nine bands, so the added one has index 9 in the table and is
            // called "Row 10" in the messages.
            QCOMPARE(table->rowCount(), 10);
            typeIntoCell(table, 9, 0, name);
            typeIntoCell(table, 9, 1, lower);
            typeIntoCell(table, 9, 2, upper);
            // Queued before Return, as the key brings up the modal error box and the handler has
            // to be waiting for it.
            answerErrorDialog(refusal, Qt::Key_Return);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(refusal.shown);
            QVERIFY(editor->isVisible());
            QCOMPARE(table->currentRow(), 9);
            QCOMPARE(table->currentColumn(), column);
        });
        QVERIFY2(refusal.text.startsWith(message), qPrintable(refusal.text));
        // The refused row must leave no trace after the editor has been closed: neither the plan
        // in use nor the settings may have changed.
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
        QVERIFY(!bandSettingsWritten());
    }

    void editorTakesEitherDecimalSign_data()
    {
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<double>("lowerMHz");
        QTest::addColumn<double>("upperMHz");
        QTest::newRow("German comma") << ',' << "435,5" << "438,25" << 435.5 << 438.25;
        QTest::newRow("German user types points") << ',' << "435.5" << "438" << 435.5 << 438.0;
        QTest::newRow("points") << '.' << " 435.5 " << "438.25" << 435.5 << 438.25;
    }

    void editorTakesEitherDecimalSign()
    {
        QFETCH(char, decimalSeparator);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(double, lowerMHz);
        QFETCH(double, upperMHz);
        m_window->applyLocale(decimalSeparator == ',' ? QLocale(QLocale::German) : QLocale::c());
        // Watches from before the editor opens, so that a signal sent while cells are still being
        // typed would be counted too.
        QSignalSpy changed(m_window->bandPlan(), &app::BandPlanChoice::changed);
        inEditor([&](app::BandEditor* editor) {
            // The second built-in band starts at 5.25 MHz. Cells open with three decimals and the
            // user's sign, "5,250" for German.
            QCOMPARE(editor->table()->item(1, 1)->text(), QString("5") + QChar(decimalSeparator) + "250");
            QTest::mouseClick(button(editor, "addBand"), Qt::LeftButton);
            typeIntoCell(editor->table(), 9, 0, "Satellite");
            typeIntoCell(editor->table(), 9, 1, lower);
            typeIntoCell(editor->table(), 9, 2, upper);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!editor->isVisible());
        });
        // One signal for the whole edit, though a row was added and three cells were typed.
        QCOMPARE(changed.count(), 1);
        const rf::BandPlan& bands = m_window->bandPlan()->bands();
        QCOMPARE(bands.size(), std::size_t(10));
        QCOMPARE(bands.back().name, std::string("Satellite"));
        QCOMPARE(bands.back().lower, lowerMHz);
        QCOMPARE(bands.back().upper, upperMHz);
        // preset() is empty while the user's own table is in use, which an accepted edit makes it.
        QVERIFY(!m_window->bandPlan()->preset());
    }

    void cancelKeepsThePlan()
    {
        inEditor([&](app::BandEditor* editor) {
            // Makes the first row current, so that the remove button has a row to act on.
            QTest::mouseClick(editor->table()->viewport(), Qt::LeftButton, {},
                              editor->table()->visualItemRect(editor->table()->item(0, 0)).center());
            QTest::mouseClick(button(editor, "removeBand"), Qt::LeftButton);
            QCOMPARE(editor->table()->rowCount(), 8);
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
        QVERIFY(!bandSettingsWritten());
    }

    void exportedTableImportsBack()
    {
        const QString exported = m_files->path("my bands.txt");
        QStringList edited;
        inEditor([&](app::BandEditor* editor) {
            resetTo(editor, "IARU Region 3");
            QCOMPARE(editor->table()->rowCount(), int(rf::presetBands(rf::PresetPlan::IaruRegion3).size()));
            typeIntoCell(editor->table(), 0, 0, "Top band");
            // Needs the fourth decimal, so an export or import that kept just three would change
            // it and be caught by the comparison below.
            typeIntoCell(editor->table(), 2, 1, "5.3516");
            edited = tableRows(editor->table());

            SaveDialogSeen save;
            answerSaveDialog(save, exported, "Band file (*.txt)");
            QTest::mouseClick(button(editor, "exportBands"), Qt::LeftButton);
            QTRY_VERIFY(QFile::exists(exported));

            // Puts other rows into the table before the import. Without this the comparison would
            // hold even if the import did nothing.
            resetTo(editor, "Built-in");
            QCOMPARE(editor->table()->rowCount(), 9);
            answerOpenDialog(exported);
            QTest::mouseClick(button(editor, "importBands"), Qt::LeftButton);
            QTRY_COMPARE(tableRows(editor->table()), edited);
            QTest::keyClick(editor, Qt::Key_Return);
        });
        QVERIFY(!m_window->bandPlan()->preset());
        QCOMPARE(m_window->bandPlan()->bands().front().name, std::string("Top band"));
        QCOMPARE(m_window->bandPlan()->bands()[2].lower, 5.3516);

        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(samePlan(rf::parseBandFile(file.readAll().toStdString()), m_window->bandPlan()->bands()));
    }

    void importRefusesABadLineAndKeepsTheTable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Comment lines and blank lines count too: the bad edge is in the second band but on the
        // fourth line of the file, and that is the number the user needs.
        QTest::newRow("bad number") << QByteArray("# mine\n\n2 m\t144\t146\n70 cm\t430\tfour\n")
                                    << "The upper edge \"four\" is not a number in MHz (line 4 of bad.txt)";
        QTest::newRow("edges reversed") << QByteArray("2 m\t146\t144\r\n")
                                        << "(line 1 of bad.txt)";
        // Has the right values but spaces where the fields need tabs, so the line cannot be split
        // into a name and two edges.
        QTest::newRow("no tab") << QByteArray("# one\n# two\n2 m 144 146\n") << "(line 3 of bad.txt)";
    }

    void importRefusesABadLineAndKeepsTheTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString bad = m_files->write("bad.txt", content);
        ErrorDialogSeen refusal;
        inEditor([&](app::BandEditor* editor) {
            resetTo(editor, "IARU Region 1");
            const QStringList before = tableRows(editor->table());
            // One click brings up two dialogs, the file choice and then the error box, so both
            // answers are set up beforehand.
            answerErrorDialog(refusal, Qt::Key_Return);
            answerOpenDialog(bad);
            QTest::mouseClick(button(editor, "importBands"), Qt::LeftButton);
            QTRY_VERIFY(refusal.shown);
            QCOMPARE(tableRows(editor->table()), before);
        });
        QVERIFY2(refusal.text.contains(message), qPrintable(refusal.text));
    }

    void choiceAndOwnTableComeBackAtTheNextStart()
    {
        choosePlan("IARU Region 2");
        restartWindow();
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::IaruRegion2);
        QVERIFY(m_window->findChild<QAction*>("bands_r2")->isChecked());

        const rf::BandPlan own{{"Top band", 1.8, 2.0}, {"70 cm", 430.0, 440.0}};
        // Makes this table the plan in use. Choosing Region 1 next must keep it beside the preset,
        // also over a restart, for "Own table" to bring it back.
        m_window->bandPlan()->acceptEdited(own);
        choosePlan("IARU Region 1");
        restartWindow();
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::IaruRegion1);
        QVERIFY(m_window->bandPlan()->ownTable() && samePlan(*m_window->bandPlan()->ownTable(), own));

        choosePlan("Own table");
        restartWindow();
        QVERIFY(!m_window->bandPlan()->preset());
        QVERIFY(samePlan(m_window->bandPlan()->bands(), own));
        loadThroughDialog(*m_window, m_files->write("hf.s1p", sweepFile(1.0, 30.0, 0.05)));
        // 1.9 lies in the own table's first band, which the built-in plan lacks; 14.1, tried next,
        // lies in 20 m, which the own table lacks. Together they show that the bars come from the
        // own table.
        QVERIFY(barAt(1.9));
        QVERIFY(!barAt(14.1));
    }

    // One cap for a table, wherever it comes from: its band file would be
    // longer than a band file may be. Two bands with long names are enough.
    static rf::BandPlan tooLargeTable()
    {
        // 1 MiB is 1,048,576 bytes. One name of 600,000 characters would fit; two make over 1.2
        // million.
        return {{std::string(600000, 'a'), 1.0, 2.0}, {std::string(600000, 'b'), 3.0, 4.0}};
    }

    void tooLargeTableInTheSettingsIsToldAndLeftOut()
    {
        {
            // The block ends before the restart so that the QSettings object is destroyed and its
            // values are written by the time the new window reads them.
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue("bands/plan", "own");
            settings.setValue("bands/ownTable", QString::fromStdString(rf::bandFileText(tooLargeTable())));
        }
        QStringList told;
        app::reportSettingsProblemsTo([&told](const QString& message) { told << message; });
        restartWindow();
        // Takes the receiver away again before told goes out of scope, since the function set
        // above holds a reference to it.
        app::reportSettingsProblemsTo(nullptr);
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
        QVERIFY(!m_window->bandPlan()->ownTable());
        // Exactly one message for the one problem; the next check wants it to name the settings
        // file and the limit.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(app::shownFileName(settingsFile())) && told[0].contains("larger than 1 MiB"), qPrintable(told[0]));
    }

    // The editor never takes nor exports a table its import would refuse.
    void editorRefusesATooLargeTable()
    {
        QString okRefused;
        QString exportRefused;
        bool exportAsked = false;
        inEditor([&](app::BandEditor* editor) {
            QTableWidget* table = editor->table();
            // Put straight into the item, as typing 1.1 million keys would take far too long. This
            // one name is already longer than the 1,048,576 bytes allowed.
            table->item(0, 0)->setText(QString(1100000, QLatin1Char('x')));
            // Waits for a dialog that must not come: the size has to be checked before the user is
            // asked for a file name, so exportAsked has to stay false.
            whenDialogShows(QStringLiteral("ExportBandsDialog"), [&exportAsked](QDialog* dialog) {
                exportAsked = true;
                dialog->reject();
            });
            testsupport::whenModalShows<QMessageBox>([&exportRefused](QMessageBox* box) {
                exportRefused = box->text();
                box->accept();
            });
            QTest::mouseClick(button(editor, "exportBands"), Qt::LeftButton);
            QTRY_VERIFY(!exportRefused.isEmpty());
            // Set up after the first box has been answered, so that each text ends up in its own
            // variable.
            testsupport::whenModalShows<QMessageBox>([&okRefused](QMessageBox* box) {
                okRefused = box->text();
                box->accept();
            });
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!okRefused.isEmpty());
            QVERIFY(editor->isVisible());
        });
        QVERIFY(!exportAsked);
        for (const QString& message : {okRefused, exportRefused})
            QVERIFY2(message.contains("larger than 1 MiB"), qPrintable(message));
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
    }

    // A menu lists what fits on the screen; the rest is in the band table,
    // one click away. The list is made when the menu opens, not at every
    // right click.
    void zoomToBandListsWhatFitsAndOffersTheRest()
    {
        m_window->loadFiles({m_files->write("wide.s1p", sweepFile(1.0, 30.0, 0.5))});
        QVERIFY(waitForLoads(*m_window));
        rf::BandPlan many;
        // Band b0000 is 1.000 to 1.005 MHz and b1999 is 20.990 to 20.995, so the sweep from 1 to
        // 30 runs across all 2000 and each could claim a place in the menu.
        for (int i = 0; i < 2000; ++i)
            many.push_back({QStringLiteral("b%1").arg(i, 4, 10, QLatin1Char('0')).toStdString(), 1.0 + i * 0.01,
                            1.005 + i * 0.01});
        m_window->bandPlan()->acceptEdited(many);
        auto* zoomMenu = m_window->findChild<QMenu*>("zoomToBandMenu");
        QStringList seen;
        rightClickAndChoose(&chart(), QStringList{"View", "VSWR"}, seen);
        // The chart's menu was opened for another entry, so the long list must not have been
        // built: the submenu stays under 100 entries in spite of 2000 bands.
        QVERIFY(zoomMenu->actions().size() < 100);

        QStringList listed = zoomToBand("More...");
        // How many entries fit depends on the height of the screen, so the count is held between
        // two loose bounds instead of to one number.
        QVERIFY2(listed.size() > 10 && listed.size() < 200, qPrintable(QString::number(listed.size())));
        QCOMPARE(listed.last(), QStringLiteral("More..."));
        QCOMPARE(listed.first(), QStringLiteral("b0000"));
        QTRY_VERIFY(m_window->bandTable()->table()->isVisible());
        // "More..." opens the band table and is not itself a band, so the chart must stay
        // unzoomed.
        QVERIFY(!chart().isZoomed());
    }

    void unreadableSettingsFallBackToTheBuiltInPlan_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("table");
        QTest::newRow("unknown plan") << "r9" << "";
        QTest::newRow("own without table") << "own" << "";
        // The line has its tabs and both numbers, but the edges are the wrong way round, 2 to 1.8.
        // One such line makes the whole own table unusable.
        QTest::newRow("own table with a bad line") << "own" << "Top band\t2\t1.8\n";
    }

    void unreadableSettingsFallBackToTheBuiltInPlan()
    {
        QFETCH(QString, plan);
        QFETCH(QString, table);
        {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.setValue("bands/plan", plan);
            // For an empty text the key is left out altogether, which gives the case of a plan
            // "own" with no table stored.
            if (!table.isEmpty())
                settings.setValue("bands/ownTable", table);
        }
        restartWindow();
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::BuiltIn);
        QVERIFY(samePlan(m_window->bandPlan()->bands(), rf::builtInBands()));
    }
};

QTEST_MAIN(BandPlansTest)
#include "tst_band_plans.moc"
