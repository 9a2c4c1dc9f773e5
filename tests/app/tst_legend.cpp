/*
 * Drives the main window with simulated mouse, wheel and key events and checks that legend rows,
 * chart series and the curves behind them stay in step. A typical test loads small generated S1P
 * files, or adds bare legend entries, then acts on an entry and compares its series, swatch, label
 * and figures with what the action should leave. Entries are reached by index, and removing or
 * restoring one shifts the indexes after it, so each step looks its entry up again. QTest runs the
 * private slots as tests and feeds each one from the slot of the same name ending in _data, where
 * there is one.
 */
#include "app_test_support.h"

#include "app/bands/band_plan_choice.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "app/legend/legend_width.h"
#include "app/picture/chart_picture.h"
#include "app/plot/series_colors.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

using testsupport::dataLines;
using testsupport::loadThroughDialog;
using testsupport::MeasurementFiles;

namespace {

// The tooltip's text as the user reads it.
QString plainToolTip()
{
    // The tooltip text is parsed as HTML, so tags and entities disappear and line breaks become
    // '\n', on which the tests split.
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

// The event goes straight to the widget and is handled before this returns, so callers can check
// positions at once. One wheel notch is 120; a negative value scrolls down, and the tests expect
// one notch to move the rows by 28 pixels.
void turnWheel(QWidget* widget, int angleDelta)
{
    const QPoint position = widget->rect().center();
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

// m_window and m_files are inherited from the base class. Q_OBJECT is what lets QTest find the
// slots by name.
class TestLegend : public testsupport::WindowTest {
    Q_OBJECT
private:
    // The panel is fetched through m_window on every call instead of being kept, so the helpers
    // still work after restartWindow().
    app::LegendPanel& legend() { return *m_window->legend(); }
    // Where a control of an entry shows on the panel, however the entries
    // are scrolled.
    QRect inPanel(const QWidget* widget) const
    {
        // mapTo() needs pnlLegend to be an ancestor of the widget. The result includes scrolling,
        // so a row above the visible part has a negative top: the first swatch goes from 6 to -22
        // after one notch.
        return QRect(widget->mapTo(m_window->pnlLegend, QPoint()), widget->size());
    }
    int topInPanel(const QWidget* widget) const { return inPanel(widget).top(); }
    // The result is dereferenced at once, so the index must be below count(). Don't keep the
    // reference over a removal of that entry.
    app::LegendEntry& entry(int index) { return *legend().entry(index); }

    // The file is written before the dialog is driven, because the dialog has to find it. The
    // entry is labelled with the name without its extension, "first.s1p" as "first".
    void loadFile(const QString& name, const QByteArray& content)
    {
        loadThroughDialog(*m_window, m_files->write(name, content));
    }

    // Three curves, the second from 1 to 54 MHz so it sets the view's width.
    void loadThree()
    {
        // Frequencies are written in Hz while the chart's axis counts in MHz, so 3e6 is checked as
        // 3.0. The loading order fixes the indexes: "first" is 0, "wide" 1 and "third" 2.
        loadFile("first.s1p", dataLines({3e6, 14e6, 30e6}));
        loadFile("wide.s1p", dataLines({1e6, 54e6}));
        loadFile("third.s1p", dataLines({7e6, 21e6}));
        // A failing QCOMPARE returns from this helper only; the failure is recorded, but the
        // calling test runs on.
        QCOMPARE(legend().count(), 3);
    }

    // `choice` must be the exact text of a menu item; `seen` receives the texts the menu offered,
    // which menuActions compares.
    void rightClick(QWidget* widget, const QString& choice, QStringList& seen)
    {
        testsupport::rightClickAndChoose(widget, choice, seen);
    }

    std::vector<bool> shown()
    {
        std::vector<bool> states;
        for (int i = 0; i < legend().count(); ++i)
            states.push_back(entry(i).isCurveShown());
        return states;
    }

    // Checks that the three signs of visibility agree: the series on the chart, the fill of the
    // swatch and the colour of the label. Only a shown curve has its label in the panel's own text
    // colour.
    void expectLook(int index, bool curveShown)
    {
        const app::LegendEntry& e = entry(index);
        QCOMPARE(e.series()->isVisible(), curveShown);
        QCOMPARE(e.swatch()->isFilled(), curveShown);
        const QColor text = e.label()->palette().color(QPalette::WindowText);
        // Comparing the equality with curveShown tests both directions: a hidden curve fails if
        // its label still has the normal colour.
        QCOMPARE(text == m_window->pnlLegend->palette().color(QPalette::WindowText), curveShown);
    }

    // Shortcuts reach a window only while it is active, so the key is sent after activation has
    // been confirmed; if that fails, no key is sent.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
    }
    void pressUndo() { press(Qt::Key_Z, Qt::ControlModifier); }
    // Found by object name, so renaming the action makes this null, and the callers use the result
    // without a check.
    QAction* undoAction() const { return m_window->findChild<QAction*>(QStringLiteral("undoRemove")); }
    // Presses on the split between chart and legend and drags it `by` pixels.
    void dragSplit(int by)
    {
        QWidget* handle = m_window->findChild<QWidget*>(QStringLiteral("legendSplitter"));
        QVERIFY(handle);
        const QPoint from = handle->rect().center();
        // The start is taken in global coordinates once, before anything moves. Local ones would
        // shift with the handle and falsify the distance.
        const QPoint start = handle->mapToGlobal(from);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
        // The handle moves along under the pointer, which is where it was
        // pressed plus the way dragged.
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the last step land exactly on `by`: -100 gives
            // -25, -50, -75 and -100.
            const QPoint global = start + QPoint(by * step / 4, 0);
            // A move changes no button, hence NoButton, while LeftButton in the next argument says
            // that it is still held down. Without it this would be plain hovering.
            QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(start + QPoint(by, 0)));
    }
    // Sends the help event that hovering would cause and reads the result without waiting, so it
    // returns an empty string if no tooltip is up right after the event.
    QString toolTipOf(int index)
    {
        QLabel* label = entry(index).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        return QToolTip::isVisible() ? plainToolTip() : QString();
    }
    // The label's right end inside the panel, which its frame must not pass.
    int labelEnd(int index) { return inPanel(entry(index).label()).right(); }

private slots:
    // Ctrl+Z brings the curve removed last back in its place, as it was:
    // label, colour, feedline, hidden, points; its file is not read again.
    void removedCurveComesBackWhole()
    {
        loadThree();
        // Label, colour, feedline and visibility are all moved away from their defaults, so that a
        // restored curve with any default left shows up below.
        legend().setLabel(&entry(1), QStringLiteral("North"));
        legend().setColor(&entry(1), QColor(0x12, 0x34, 0x56));
        const rf::Feedline line{50.0, 0.66, 20.0, {10.0, 2.0}, {100.0, 6.9}, rf::LineDirection::Remove};
        entry(1).curve()->setFeedline(app::CurveFeedline{line, "RG-213/U", "20", false});
        // The feedline was set on the curve directly, so the entry's name is renewed by hand; the
        // name saved below then carries the feedline too.
        entry(1).setName(entry(1).curve()->legendName());
        legend().toggle(&entry(1));
        // Name, points and colour index are copied now, since the entry is gone once the curve is
        // removed.
        const QString name = entry(1).name();
        const std::vector<double> xs = entry(1).series()->xs().toVector();
        const std::vector<double> ys = entry(1).series()->ys().toVector();
        const int colorIndex = entry(1).colorIndex();
        QVERIFY(!undoAction()->isEnabled());

        QStringList seen;
        rightClick(entry(1).label(), "Remove", seen);
        QCOMPARE(legend().count(), 2);
        QVERIFY(undoAction()->isEnabled());
        // Taking the suffix off and adding it again leaves the name as it was only if it ended in
        // that suffix. So this also proves that the feedline is named: the 20.0 with
        // LineDirection::Remove reads "-20 m".
        QCOMPARE(undoAction()->text(), "&Undo remove of \"" + QString(name).remove(" (-20 m RG-213/U)") +
                                           " (-20 m RG-213/U)\"");
        // With the file deleted, an undo that read it again could not deliver the points compared
        // below.
        QVERIFY(QFile::remove(m_files->path("wide.s1p")));
        pressUndo();

        QCOMPARE(legend().count(), 3);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("first"));
        QCOMPARE(entry(2).label()->text(), QStringLiteral("third"));
        const app::Curve* curve = entry(1).curve();
        QVERIFY(curve);
        // Checks the order on the chart as well as in the legend: the curve must be back between
        // the other two, not appended after them.
        QCOMPARE(app::curvesOnChart(*m_window->Chart1),
                 (std::vector<const app::Curve*>{entry(0).curve(), curve, entry(2).curve()}));
        QCOMPARE(entry(1).name(), name);
        QCOMPARE(curve->label(), QStringLiteral("North"));
        QCOMPARE(curve->color(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(entry(1).colorIndex(), colorIndex);
        QVERIFY(curve->feedline());
        QCOMPARE(curve->feedline()->name, QStringLiteral("RG-213/U"));
        QCOMPARE(entry(1).series()->xs(), xs);
        QCOMPARE(entry(1).series()->ys(), ys);
        QCOMPARE(entry(1).filePath(), QDir::toNativeSeparators(m_files->path("wide.s1p")));
        expectLook(1, false);
        // One undo uses up what was kept, so the action is disabled again.
        QVERIFY(!undoAction()->isEnabled());
    }

    // Brought back, a curve shows as the others do now: the view and the
    // system impedance may have changed since it was removed.
    void undoneCurveShowsAsTheOthersDoNow()
    {
        // Both files hold the same points, so the two curves must give identical values whenever
        // they share the same view and impedance. Any setting the restored curve missed shows as a
        // difference.
        loadFile("a.s1p", dataLines({7e6, 7.1e6, 7.2e6}));
        loadFile("b.s1p", dataLines({7e6, 7.1e6, 7.2e6}));
        QStringList seen;
        rightClick(entry(1).label(), "Remove", seen);
        // The view and the impedance change while the second curve is off the chart, so only the
        // undo can bring it up to date.
        press(Qt::Key_4, Qt::ControlModifier);
        m_window->feedlines()->setSystemImpedance(75.0);
        pressUndo();
        QCOMPARE(legend().count(), 2);
        QCOMPARE(entry(1).curve()->quantity(), entry(0).curve()->quantity());
        QCOMPARE(entry(1).curve()->systemImpedance(), std::optional<double>(75.0));
        QCOMPARE(entry(1).series()->ys(), entry(0).series()->ys());
    }

    // Only the last curve removed comes back, and only while what it was
    // removed from is there: not after "Clear plot". A last curve brought
    // back sets the frequency axis again.
    void undoBringsBackOnlyTheLastRemovedCurve()
    {
        loadThree();
        QStringList seen;
        rightClick(entry(0).label(), "Remove", seen);
        // Index 0 is a different curve now: the first call removed "first", this one removes
        // "wide", which moved up.
        rightClick(entry(0).label(), "Remove", seen);
        pressUndo();
        QCOMPARE(legend().count(), 2);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("wide"));
        // The second undo has nothing to restore. "first" stays gone, as removing "wide" replaced
        // it as the curve to bring back.
        pressUndo();
        QCOMPARE(legend().count(), 2);

        rightClick(entry(1).label(), "Remove", seen);
        // The undo of "third" is still open here; clearing the plot must drop it, which the
        // disabled action and the empty chart confirm.
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(legend().count(), 0);
        QVERIFY(!undoAction()->isEnabled());
        pressUndo();
        QCOMPARE(legend().count(), 0);
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);

        loadFile("two-metre.s1p", dataLines({144e6, 146e6}));
        // Removing the only curve resets FPlotted, so the undo has to start a plot anew, with 144
        // to 146 MHz on the axis.
        rightClick(entry(0).label(), "Remove", seen);
        QVERIFY(!m_window->FPlotted);
        pressUndo();
        QVERIFY(m_window->FPlotted);
        QCOMPARE(m_window->Chart1->bottomRange().Min, 144.0);
        QCOMPARE(m_window->Chart1->bottomRange().Max, 146.0);
    }

    void clickHidesAndShowsTheCurveWithoutMovingTheView()
    {
        loadThree();
        // Painting now makes sure that the view and the picture noted next belong to the three
        // loaded curves.
        m_window->Chart1->repaint();
        // Entry 1 is the curve from 1 to 54 MHz that sets the width. If hidden curves no longer
        // counted, the view would shrink to 3 to 30 MHz.
        const chart::Interval viewBefore = m_window->Chart1->visibleX();
        const QImage pictureBefore = m_window->Chart1->grab().toImage();

        QTest::mouseClick(entry(1).label(), Qt::LeftButton);
        expectLook(1, false);
        expectLook(0, true);
        m_window->Chart1->repaint();
        QCOMPARE(m_window->Chart1->visibleX().lo, viewBefore.lo);
        QCOMPARE(m_window->Chart1->visibleX().hi, viewBefore.hi);
        // The view has stayed, so a changed picture means that the curve itself has left the
        // chart.
        QVERIFY(m_window->Chart1->grab().toImage() != pictureBefore);

        // The swatch toggles like the label, and showing the curve again must restore the chart
        // pixel for pixel.
        QTest::mouseClick(entry(1).swatch(), Qt::LeftButton);
        expectLook(1, true);
        QCOMPARE(m_window->Chart1->grab().toImage(), pictureBefore);
    }

    void pressAndReleaseOnDifferentEntriesIsNoClick()
    {
        loadThree();
        // A click counts only when press and release hit the same entry, so neither of the two
        // entries may toggle here.
        QTest::mousePress(entry(0).label(), Qt::LeftButton);
        QTest::mouseRelease(entry(1).label(), Qt::LeftButton);
        QCOMPARE(shown(), std::vector<bool>({true, true, true}));
    }

    void menuActions_data()
    {
        // Index of the entry to hide before the menu opens, or -1 for none. The menu itself is
        // opened on entry 1 in every row.
        QTest::addColumn<int>("hiddenFirst");
        QTest::addColumn<QString>("choice");
        // The first menu item depends on entry 1 alone: with entry 1 hidden it reads "Show", while
        // in the "Show all" row entry 0 is the hidden one and it stays "Hide".
        QTest::addColumn<QString>("toggleText");
        QTest::addColumn<std::vector<bool>>("after");
        QTest::newRow("Hide") << -1 << "Hide" << "Hide" << std::vector<bool>{true, false, true};
        QTest::newRow("Show") << 1 << "Show" << "Show" << std::vector<bool>{true, true, true};
        QTest::newRow("Show only this") << 1 << "Show only this" << "Show" << std::vector<bool>{false, true, false};
        QTest::newRow("Show all") << 0 << "Show all" << "Hide" << std::vector<bool>{true, true, true};
    }
    void menuActions()
    {
        QFETCH(int, hiddenFirst);
        QFETCH(QString, choice);
        QFETCH(QString, toggleText);
        QFETCH(std::vector<bool>, after);
        loadThree();
        if (hiddenFirst >= 0)
            QTest::mouseClick(entry(hiddenFirst).label(), Qt::LeftButton);

        QStringList seen;
        rightClick(entry(1).label(), choice, seen);
        // The whole menu is compared, so a new, renamed or moved item has to be entered here as
        // well.
        QCOMPARE(seen, QStringList({toggleText, "Show only this", "Show all", "Rename...", "Remove", "Copy figures",
                                    "Save points as CSV...", "Feedline...", "Use as reference"}));
        QCOMPARE(shown(), after);
        for (int i = 0; i < 3; ++i)
            expectLook(i, after[static_cast<std::size_t>(i)]);
    }

    void removeRepacksTheRowsAndFreesNoColourInUse()
    {
        loadThree();
        // A QPointer turns null if the series is deleted, so it can be asked about safely after
        // the entry has gone.
        QPointer<chart::TLineSeries> removed = entry(1).series();
        QStringList seen;
        rightClick(entry(1).swatch(), "Remove", seen);

        // Off the chart; kept whole only for an undo.
        QCOMPARE(m_window->Chart1->indexOf(removed), std::size_t(2));
        // The index 2 found above equals the number of series left, one past the last valid index,
        // which is how indexOf() reports a series that is not there.
        QCOMPARE(m_window->Chart1->SeriesCount(), 2);
        QCOMPARE(legend().count(), 2);
        // Widgets released with deleteLater() stay children until their delete event is handled.
        // Handling it now keeps a leftover swatch out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto swatches = m_window->pnlLegend->findChildren<app::LegendSwatch*>();
        QCOMPARE(swatches.size(), 2);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("first"));
        QCOMPARE(entry(1).label()->text(), QStringLiteral("third"));
        // Rows are 28 pixels apart: "third" is now in row 1, so its swatch is at 6 + 28 = 34 and
        // its label at 4 + 28 = 32.
        QCOMPARE(entry(1).swatch()->geometry(), QRect(10, 34, 35, 4));
        QCOMPARE(entry(1).label()->pos(), QPoint(50, 32));
        // The colour index belongs to the entry, not to the row: "third" has moved to row 1 but
        // keeps colour 2.
        QCOMPARE(entry(1).colorIndex(), 2);

        // Two curves on the chart would make entry 2 the next colour, but
        // "third" still has it.
        loadFile("fourth.s1p", dataLines({14e6}));
        // Colours 0 and 2 are in use. The new curve gets 3, neither the 2 that the count suggests
        // nor the 1 of the removed curve.
        QCOMPARE(entry(2).colorIndex(), 3);
        QCOMPARE(entry(2).series()->SeriesColor, app::seriesColor(3));
        QCOMPARE(entry(2).swatch()->color(), app::seriesColor(3));
        QCOMPARE(entry(2).swatch()->y(), 62);
        QCOMPARE(entry(2).filePath(), QDir::toNativeSeparators(m_files->path("fourth.s1p")));

        // The view follows the curves left: the widest is gone.
        m_window->Chart1->repaint();
        // "first" spans 3 to 30 MHz and takes in both "third" with 7 to 21 and "fourth" at 14.
        QCOMPARE(m_window->Chart1->visibleX().lo, 3.0);
        QCOMPARE(m_window->Chart1->visibleX().hi, 30.0);
    }

    void removingTheLastCurveEndsThePlot()
    {
        loadFile("hf.s1p", dataLines({3e6, 30e6}));
        loadFile("also-hf.s1p", dataLines({7e6, 14e6}));
        QStringList seen;
        rightClick(entry(0).label(), "Remove", seen);
        // One curve is left, so the plot must still be on; only the next removal ends it.
        QVERIFY(m_window->FPlotted);
        // Hovering fills the info line first; otherwise finding it empty after the last removal
        // would prove nothing.
        testsupport::hoverTo(m_window->Chart1, m_window->Chart1->plotArea().center());
        QVERIFY(!m_window->lblInfo->text().isEmpty());

        seen.clear();
        rightClick(entry(0).label(), "Remove", seen);
        QVERIFY(!m_window->FPlotted);
        QCOMPARE(m_window->lblInfo->text(), QString());

        // The axis must start afresh from this file. If the old range lived on, it would reach
        // down to 3 MHz.
        loadFile("two-metre.s1p", dataLines({144e6, 146e6}));
        QCOMPARE(m_window->Chart1->bottomRange().Min, 144.0);
        QCOMPARE(m_window->Chart1->bottomRange().Max, 146.0);
    }

    void toolTipAndCopyGiveThePathAndTheFigures()
    {
        // This locale writes a decimal comma, so the expected text shows that the figures follow
        // the window's locale.
        m_window->applyLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        // S11 0.2 - 0.1j everywhere but at 14.1 MHz (0.1 + 0j: VSWR 1.22).
        const QString path = m_files->write("dip.s1p", dataLines({13.9e6, 14.0e6}) + "14.1e6 0.1 0\r\n"
                                                            + dataLines({14.2e6, 14.35e6}));
        loadThroughDialog(*m_window, path);
        // At 14.1 MHz |S11| is 0.1, so VSWR is 1.1 / 0.9 = 1.22. Elsewhere |S11| is about 0.224,
        // which gives 1.58 and is still under 2. The 2:1 window therefore reaches both ends of the
        // sweep, which the <= and >= mark as possibly going further.
        const QString expected = QDir::toNativeSeparators(path)
                                 + "\nLowest VSWR 1,22 at 14,100 MHz\n2:1 window <=13,900 ... >=14,350 MHz\n"
                                   "14,000 ... 14,350 MHz: lowest VSWR 1,22, whole band under 2:1";

        QLabel* label = entry(0).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(plainToolTip(), expected);

        // Emptied first, so that text left over from earlier cannot pass for a copy.
        QApplication::clipboard()->clear();
        QStringList seen;
        rightClick(label, "Copy figures", seen);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    // With an own band table of thousands of bands the tooltip lists what
    // the screen holds and counts the rest; Copy figures still gives them all.
    void toolTipOfManyBandsFitsTheScreen()
    {
        rf::BandPlan bands;
        constexpr int count = 20000;
        // Each band is 0.0005 MHz wide and they start 0.001 MHz apart, from 3.0 up to 22.999 MHz.
        // They do not overlap and all lie within the sweep of 1 to 30 MHz, so each of them has a
        // line to show.
        for (int i = 0; i < count; ++i)
            bands.push_back({"b" + std::to_string(i), 3.0 + i * 0.001, 3.0005 + i * 0.001});
        m_window->bandPlan()->acceptEdited(bands);
        loadFile("wide.s1p", dataLines({1e6, 15e6, 30e6}));

        QLabel* label = entry(0).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QWidget* tip = nullptr;
        // QToolTip gives no access to its widget, so the visible top-level widget with Qt's
        // internal object name is searched for.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
                tip = widget;
        }
        QVERIFY(tip);
        const QRect screen = label->screen()->availableGeometry();
        QVERIFY2(screen.contains(tip->frameGeometry()), qPrintable(QStringLiteral("tip %1 px high on a %2 px screen")
                                                                       .arg(tip->height())
                                                                       .arg(screen.height())));
        const QStringList lines = plainToolTip().split('\n');
        // Only band lines contain " MHz: " with the colon; the lines for the lowest VSWR and the
        // 2:1 window end in "MHz".
        const qsizetype shown = lines.filter(" MHz: ").size();
        // Guards against a tooltip that fits only because it lists next to nothing.
        QVERIFY(shown > 10);
        // Listed and counted bands must add up to 20000: with 40 lines shown, the last one has to
        // say 19960 more.
        QCOMPARE(lines.last(), QStringLiteral("and %1 more bands (the band table lists them all)").arg(count - shown));

        QApplication::clipboard()->clear();
        QStringList seen;
        rightClick(label, "Copy figures", seen);
        QCOMPARE(QApplication::clipboard()->text().split('\n').filter(" MHz: ").size(), count);
    }

    // A file without points says why, in the tooltip, and after a reload too.
    void toolTipOfAFileWithoutPointsSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("spreadsheet export") << QByteArray("freq,re,im\r\n14000000,0.2,-0.1\r\n")
                                            << "No points: the file holds no data line a Touchstone reader understands";
        // The comment line of the file is shown above the reason, while the option line starting
        // with # is not.
        QTest::newRow("only comments") << QByteArray("! nothing measured\r\n# Hz S RI R 50\r\n")
                                       << "! nothing measured\n"
                                          "No points: the file holds no data line a Touchstone reader understands";
        // 0.95 gives VSWR 1.95 / 0.05 = 39, above the limit of 20. The values 1 and 1.5 have |S11|
        // of 1 or more, where VSWR has no finite positive value, and are counted separately.
        QTest::newRow("every point left out")
            << QByteArray("14e6 0.95 0\r\n14.1e6 1 0\r\n14.2e6 1.5 0\r\n")
            << "No points: 3 lines held data\nLeft out: 1 above VSWR 20, 2 at |S11| >= 1";
    }
    void toolTipOfAFileWithoutPointsSaysWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        const QString path = m_files->write("empty.s1p", content);
        loadThroughDialog(*m_window, path);
        // The file still gets a series and an entry; only the points are missing.
        QCOMPARE(m_window->Chart1->Series(0)->Count(), std::size_t(0));

        QLabel* label = entry(0).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(plainToolTip(), QDir::toNativeSeparators(path) + "\n" + why);

        // The new content has no data line either, so every row must end with the same reason,
        // including those that showed another text before. That proves the explanation is renewed
        // by the reload.
        m_files->write("empty.s1p", "freq;swr\r\n");
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QApplication::clipboard()->clear();
        QStringList seen;
        // `label` was fetched before F5, so this also relies on a reload keeping the entry's
        // widgets.
        rightClick(label, "Copy figures", seen);
        QCOMPARE(QApplication::clipboard()->text(),
                 QDir::toNativeSeparators(path) + "\nNo points: the file holds no data line a Touchstone reader understands");
    }

    // The number rules take such frequencies; the chart has no place for
    // them, keeps its view on the points it can draw, and the tooltip says
    // why a curve shows nothing.
    void pointsThatCannotBeDrawnAreExplained_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("every frequency not a number")
            << QByteArray("# MHz S RI R 50\nnan 0.2 0\nnan 0.1 0\n")
            << "Nothing drawn: the frequency of every point is infinite or not a number";
        QTest::newRow("every frequency infinite")
            << QByteArray("# MHz S RI R 50\ninf 0.2 0\n-inf 0.1 0\n")
            << "Nothing drawn: the frequency of every point is infinite or not a number";
        // Two finite points remain, so the curve is drawn in part and the text counts the single
        // missing point out of three.
        QTest::newRow("one infinite among others")
            << QByteArray("# MHz S RI R 50\n14 0.2 0\ninf 0.1 0\n14.2 0.2 0\n")
            << "1 of 3 points not drawn: their frequency is infinite or not a number";
    }
    void pointsThatCannotBeDrawnAreExplained()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, explanation);
        // An ordinary curve gives the chart a view of 7 to 7.2 MHz, which frequencies that cannot
        // be drawn must not disturb.
        loadFile("sweep.s1p", dataLines({7e6, 7.2e6}));
        loadFile("odd.s1p", content);
        const chart::Interval x = m_window->Chart1->visibleX();
        QCOMPARE(x.lo, 7.0);
        // Only the row with 14.2 adds finite points, which widen the view to 14.2. In the other
        // rows it ends at 7.2.
        QCOMPARE(x.hi, content.contains("14.2") ? 14.2 : 7.2);

        QLabel* label = entry(1).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(plainToolTip().split('\n').value(1), explanation);
    }

    void relativeNameIsShownAsTheFullPath()
    {
        const QString previousCurrent = QDir::currentPath();
        // The current folder belongs to the whole process. The guard puts it back even when a
        // failing check returns early, so later tests are not affected.
        const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(previousCurrent); });
        m_files->write("relative.s1p", dataLines({14e6}));
        QDir::setCurrent(m_files->folder());
        // The name is handed over directly, so that it is still relative when the window gets it.
        m_window->loadFiles({QStringLiteral("relative.s1p")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(entry(0).filePath(), QDir::toNativeSeparators(m_files->path("relative.s1p")));
    }

    void reloadKeepsColourAndVisibilityAndRenewsTheFigures()
    {
        loadFile("first.s1p", dataLines({7e6, 7.1e6}));
        const QString path = m_files->write("changing.s1p", dataLines({14e6, 14.2e6}));
        loadThroughDialog(*m_window, path);
        QTest::mouseClick(entry(1).label(), Qt::LeftButton);
        // Both points have the same S11, and the tie goes to the first, 14.0. The reload lowers
        // the second to 0.1, which must move the dip to 14.2.
        QCOMPARE(entry(1).keyFigures().lowest->frequency, 14.0);

        // Same number of points, a new dip.
        m_files->write("changing.s1p", dataLines({14e6}) + "14.2e6 0.1 0\r\n");
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));
        // Polled, so the figures may arrive a little after the load has finished.
        QTRY_COMPARE(entry(1).keyFigures().lowest->frequency, 14.2);
        QCOMPARE(entry(1).colorIndex(), 1);
        QCOMPARE(entry(1).series()->SeriesColor, app::seriesColor(1));
        QVERIFY(!entry(1).isCurveShown());
        QVERIFY(!entry(1).series()->isVisible());
        QCOMPARE(entry(1).filePath(), QDir::toNativeSeparators(path));
    }

    void clearEndsEveryEntry()
    {
        loadThree();
        // One entry is hidden before clearing, so that the last check can show that the next curve
        // does not inherit the hidden state.
        QTest::mouseClick(entry(0).label(), Qt::LeftButton);
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(legend().count(), 0);
        QVERIFY(m_window->pnlLegend->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
        loadFile("after.s1p", dataLines({14e6}));
        // Colours and rows both start again: the first colour, and the swatch at the top position
        // of 6.
        QCOMPARE(entry(0).colorIndex(), 0);
        QCOMPARE(entry(0).swatch()->y(), 6);
        QVERIFY(entry(0).isCurveShown());
    }

    // Many entries: a removal far up moves every entry below it up a row,
    // the ones that pass from one page of rows to the next included.
    void removalAmongManyEntriesKeepsEveryRow()
    {
        // Entries are added by name and colour only; no file is written or loaded for them.
        for (int i = 0; i < 70; ++i)
            m_window->AddLegendItem(QStringLiteral("many%1.s1p").arg(i), app::seriesColor(i));
        // The address is kept to show that the last entry is the same object after moving from
        // index 69 to 62.
        const app::LegendEntry* last = &entry(69);
        // Each removal pulls the next entry up to index 10, so this takes out "many10" to "many16"
        // and leaves "many17" in row 10.
        for (int removed = 0; removed < 7; ++removed)
            legend().remove(&entry(10));
        QCOMPARE(legend().count(), 63);
        QCOMPARE(&entry(62), last);
        for (int i = 0; i < legend().count(); ++i) {
            QCOMPARE(topInPanel(entry(i).swatch()), 6 + 28 * i);
            QCOMPARE(topInPanel(entry(i).label()), 4 + 28 * i);
            QVERIFY(entry(i).label()->isVisibleTo(m_window->pnlLegend));
        }
        QCOMPARE(entry(9).label()->text(), QStringLiteral("many9"));
        QCOMPARE(entry(10).label()->text(), QStringLiteral("many17"));

        // Scrolled to the end, the last entry shows whole.
        turnWheel(m_window->pnlLegend, -120 * 100);
        // A hundred notches are more than the 63 rows need. The last label must end within one row
        // height of the panel's bottom: neither cut off nor followed by a gap.
        QVERIFY(inPanel(entry(62).label()).bottom() < m_window->pnlLegend->height());
        QVERIFY(inPanel(entry(62).label()).bottom() >= m_window->pnlLegend->height() - 28);
    }

    void wheelScrollsOnlyEntriesThatRunPastTheBottom()
    {
        QFrame* panel = m_window->pnlLegend;
        for (int i = 0; i < 3; ++i)
            m_window->AddLegendItem(QStringLiteral("few%1.s1p").arg(i), app::seriesColor(i));
        // Three entries fit the panel, so turning the wheel must leave the offset at 0.
        turnWheel(entry(0).label(), -120);
        QCOMPARE(legend().scrollOffset(), 0);
        QCOMPARE(topInPanel(entry(0).swatch()), 6);

        for (int i = 3; i < 30; ++i)
            m_window->AddLegendItem(QStringLiteral("many%1.s1p").arg(i), app::seriesColor(i));
        // Adding entries past the bottom does not scroll the panel: the last swatch is at 6 + 29 *
        // 28 = 818, below the visible part.
        QCOMPARE(topInPanel(entry(29).swatch()), 6 + 29 * 28);
        QVERIFY(topInPanel(entry(29).swatch()) > panel->height());

        // The wheel is turned over a label here and over the panel or a swatch further down; all
        // of them must scroll the same list.
        turnWheel(entry(3).label(), -120);
        QCOMPARE(topInPanel(entry(0).swatch()), 6 - 28);
        QCOMPARE(topInPanel(entry(29).swatch()), 6 + 28 * 28);
        turnWheel(panel, 120);
        QCOMPARE(topInPanel(entry(0).swatch()), 6);
        // Already at the top, so a further notch upwards must not pull the rows away from it.
        turnWheel(panel, 120);
        QCOMPARE(topInPanel(entry(0).swatch()), 6);

        // Scrolled to the end, the last entry shows whole and goes no further.
        turnWheel(entry(5).swatch(), -120 * 40);
        const QRect lastLabel = inPanel(entry(29).label());
        QVERIFY(lastLabel.bottom() < panel->height());
        QVERIFY(lastLabel.bottom() >= panel->height() - 28);
        // At the end a further notch changes nothing; the saved rectangle is compared whole.
        turnWheel(panel, -120);
        QCOMPARE(inPanel(entry(29).label()), lastLabel);
        for (int i = 1; i < 30; ++i)
            QCOMPARE(topInPanel(entry(i).swatch()) - topInPanel(entry(i - 1).swatch()), 28);

        // A taller window needs less scrolling; one that holds everything none.
        m_window->resize(m_window->width(), m_window->height() + 100);
        // Scrolled to the end, the list stays attached to the bottom edge: 100 pixels more height
        // take 100 off the offset and move the last label down as far. The resize takes effect
        // through events, hence the polling.
        QTRY_COMPARE(inPanel(entry(29).label()).bottom(), lastLabel.bottom() + 100);
        // This height holds all 30 rows with room to spare, so the offset must fall back to 0 by
        // itself.
        m_window->resize(m_window->width(), 30 * 28 + 200);
        QTRY_COMPARE(topInPanel(entry(0).swatch()), 6);
        QCOMPARE(legend().scrollOffset(), 0);
    }

    // A name too long for the panel ends in "…" instead of being cut mid
    // letter at the frame; the tooltip gives it whole.
    void longNamesEndInAnEllipsis_data()
    {
        QTest::addColumn<QString>("label"); // empty: the file's own name
        QTest::addColumn<bool>("cut");
        QTest::newRow("short file name") << "" << false;
        QTest::newRow("long label") << "Inverted V at 10 m, the north end up" << true;
        QTest::newRow("short label") << "Dipole" << false;
    }
    void longNamesEndInAnEllipsis()
    {
        QFETCH(QString, label);
        QFETCH(bool, cut);
        loadFile("vert.s1p", dataLines({14e6, 14.35e6}));
        if (!label.isEmpty())
            legend().setLabel(&entry(0), label);
        const QString whole = label.isEmpty() ? QStringLiteral("vert") : label;
        QCOMPARE(entry(0).name(), whole);
        QCOMPARE(entry(0).label()->text().endsWith(QChar(0x2026)), cut);
        // A label that is not cut must show the name unchanged, and one that is cut must differ
        // from it.
        QCOMPARE(entry(0).label()->text() == whole, !cut);
        QVERIFY(labelEnd(0) < m_window->pnlLegend->width() - m_window->pnlLegend->frameWidth());
        // The tooltip starts with the whole name if the label is cut or the user set an own one.
        // For a short plain file name it starts with something else, as the name would add
        // nothing.
        QCOMPARE(toolTipOf(0).split('\n').value(0) == whole, cut || !label.isEmpty());
    }

    void labelWithLineBreaksShowsOnOneLine()
    {
        loadFile("a.s1p", dataLines({14e6, 14.35e6}));
        loadFile("b.s1p", dataLines({14e6, 14.35e6}));
        // "\n" and "\r\n" each become a single space, so the pair must not leave two.
        legend().setLabel(&entry(0), QStringLiteral("Up\nand\r\nout"));
        QCOMPARE(entry(0).label()->text(), QStringLiteral("Up and out"));
        // The row must not grow either, since rows are placed at a fixed distance of 28.
        QCOMPARE(entry(0).label()->height(), entry(1).label()->height());
        QCOMPARE(topInPanel(entry(1).swatch()) - topInPanel(entry(0).swatch()), 28);
    }

    // The split between chart and legend widens the legend, is kept for the
    // next start, and pictures take the legend as it shows.
    void legendWidthIsDraggedAndKept()
    {
        const QString name = QStringLiteral("vertical-20m with a long name");
        loadFile(name + ".s1p", dataLines({14e6, 14.35e6}));
        QVERIFY(entry(0).label()->text().endsWith(QChar(0x2026)));
        const QRect legendBefore = m_window->pnlLegend->geometry();
        const QRect chartBefore = m_window->Chart1->geometry();
        // The first width in this window, to which the double click at the end returns.
        QCOMPARE(legendBefore.width(), 144);

        dragSplit(-100);
        // Dragging left moves only the left edge of the legend, so 144 becomes 244, and the chart
        // gives up the same 100 pixels on its right.
        QCOMPARE(m_window->pnlLegend->geometry(), legendBefore.adjusted(-100, 0, 0, 0));
        QCOMPARE(m_window->Chart1->geometry(), chartBefore.adjusted(0, 0, -100, 0));
        QCOMPARE(legend().width().width(), 244);
        QCOMPARE(entry(0).label()->text(), name);
        m_window->Chart1->repaint();
        // Both images are converted to the same format, so that the comparison depends on the
        // pixels and not on how each was stored.
        const QImage picture = m_window->picture().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.copy(m_window->pnlLegend->geometry()),
                 m_window->pnlLegend->grab().toImage().convertToFormat(QImage::Format_RGB32));

        // The window is replaced here. The rectangles saved above are plain values and stay
        // usable, but widgets have to be fetched again, as the split is below.
        restartWindow();
        QCOMPARE(m_window->pnlLegend->width(), 244);
        QCOMPARE(m_window->Chart1->geometry(), chartBefore.adjusted(0, 0, -100, 0));
        // However far it is dragged, the chart keeps its room; a double
        // click gives the legend its first width.
        dragSplit(-2000);
        QVERIFY(m_window->Chart1->width() >= 200);
        QTest::mouseDClick(m_window->findChild<QWidget*>(QStringLiteral("legendSplitter")), Qt::LeftButton);
        QCOMPARE(m_window->pnlLegend->geometry(), legendBefore);
        QCOMPARE(m_window->Chart1->geometry(), chartBefore);
        QCOMPARE(legend().width().width(), 144);
    }

    // Kept at 96 dpi, the width is scaled to the window's resolution, and a
    // narrow window narrows the legend but keeps what the user wants.
    void legendWidthFollowsTheResolutionAndTheWindow()
    {
        // A separate window at 120 dpi scales by 120 / 96 = 1.25: the first width of 144 becomes
        // 180, and the chosen 200 becomes 250.
        TfrmMain window(120.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.pnlLegend->width(), 180);
        window.legend()->width().choose(200);
        QCOMPARE(window.pnlLegend->width(), 250);
        QCOMPARE(window.pnlLegend->geometry().right(), 1395);
        QCOMPARE(window.Chart1->geometry().right() + 1, window.pnlLegend->x());

        window.resize(window.minimumSize());
        QTRY_COMPARE(window.size(), window.minimumSize());
        QVERIFY(window.pnlLegend->width() >= 180);
        // In a narrow window the legend gives way until the chart is at least as wide, but never
        // below 180, so either condition may be the one that holds.
        QVERIFY(window.Chart1->width() >= window.pnlLegend->width() || window.pnlLegend->width() == 180);
        // The stored choice is still 200, in 96 dpi units, although less is shown.
        QCOMPARE(window.legend()->width().width(), 200);
        // With room again, the legend returns to 250 without a new choice.
        window.resize(1411, 730);
        QTRY_COMPARE(window.pnlLegend->width(), 250);
    }

#ifndef Q_OS_WIN
    // In a vector picture the legend's text stays inside its frame, as in
    // the window: nothing is drawn right of the legend. (The renderer is a
    // Linux program; a Windows build writes the same SVG.)
    void svgLegendTextStaysInsideTheFrame()
    {
        loadFile("a-file-with-a-name-far-too-long-for-the-legend.s1p", dataLines({14e6, 14.35e6}));
        const QString svgFile = m_files->path(QStringLiteral("legend.svg"));
        const QString renderedFile = m_files->path(QStringLiteral("legend.png"));
        {
            // The block ends the life of the QFile, which flushes and closes it before the
            // renderer opens the same path.
            QFile svg(svgFile);
            QVERIFY(svg.open(QIODevice::WriteOnly));
            m_window->picture().writeSvg(svg);
        }
        const QSize size = m_window->picture().size();
        QProcess renderer;
        // Rendering at the picture's own size makes one pixel match one unit of the window's
        // geometry, so the legend's rectangle can be used as it is. rsvg-convert has to be
        // installed where this test runs.
        renderer.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(size.width()),
                                                        QStringLiteral("-h"), QString::number(size.height()),
                                                        QStringLiteral("-o"), renderedFile, svgFile});
        QVERIFY(renderer.waitForFinished(30000) && renderer.exitCode() == 0);
        QImage rendered;
        QVERIFY(rendered.load(renderedFile));
        rendered = rendered.convertToFormat(QImage::Format_RGB32);
        const QRect frame = m_window->pnlLegend->geometry();
        // The strip from the legend's right edge to the end of the picture, 40 pixels high, which
        // is enough for the only row.
        const QRect row(frame.right() + 1, frame.top(), rendered.width() - frame.right() - 1, 40);
        // Grey values above 240 count as blank, which leaves room for slight tints. The first
        // darker pixel fails the test and reports its position.
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                QVERIFY2(qGray(rendered.pixel(x, y)) > 240, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
        // The frame's inner column under the label, too, holds no text.
        const QRect label = inPanel(entry(0).label()).translated(frame.topLeft());
        // right() is the last column inside a QRect, so the label must end at least two columns
        // before the frame's outermost one.
        QVERIFY(label.right() < frame.right() - 1);
    }
#endif
};

// Creates the QApplication that widgets need and runs all slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLegend)
#include "tst_legend.moc"
