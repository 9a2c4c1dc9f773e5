/*
 * Drives the chart window the way a user would, by menu, keys, mouse and the "Axis ranges" dialog,
 * then reads back the intervals, scales, notes and pixels the chart shows. A typical test writes a
 * small sweep file, loads it, changes the axes through a helper and compares. The dialog is modal,
 * so its answer has to be queued before the menu command that opens it; what the answer found
 * comes back in a RangesSeen that the test owns. Whole pictures are compared where a change has to
 * be undone, refused, restored from a session or exported without a visible difference. The
 * typed-range table is the exception: it calls the reading function directly, with no window work.
 */
#include "app_test_support.h"

#include "app/axes/axis_choices.h"
#include "app/axes/axis_ranges_dialog.h"
#include "app/axes/typed_range.h"
#include "app/bands/band_bars.h"
#include "app/bands/band_plan_choice.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/picture/chart_picture.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_json.h"
#include "app/sessions/session_state.h"
#include "app/startup/command_line.h"
#include "app/startup/export_command.h"
#include "app/tables/band_table_control.h"
#include "app/views/view_chart.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using app::View;
using chart::AxisScale;
using chart::Interval;
using testsupport::rightClickAndChoose;

// Makes Interval known to Qt's meta-type system, through which addColumn and QFETCH carry the
// expected range of a data row.
Q_DECLARE_METATYPE(chart::Interval)

namespace {

// HF from 1.8 to 30 MHz, the first file loaded: the frequency axis's range.
const QByteArray hf = "# MHz S RI R 50\n"
                      "1.8 0.5 0.2\n"
                      "3.6 0.1 0.1\n"
                      "7.1 0.05 -0.02\n"
                      "14.2 0.3 0\n"
                      "21.2 0.2 0.3\n"
                      "28.5 0.1 -0.2\n"
                      "30 0.6 0\n";
// The 2 m band, far above.
const QByteArray twoMetres = "# MHz S RI R 50\n"
                             "144 0.2 0\n"
                             "146 0.05 0\n"
                             "148 0.3 0\n";
// A sweep from 0 MHz, as some analysers start.
const QByteArray fromZero = "# MHz S RI R 50\n"
                            "0 0.9 0\n"
                            "1 0.5 0.1\n"
                            "10 0.2 0\n"
                            "30 0.4 0\n";

// The slack is relative, one part in 1e9, plus an absolute 1e-12. For an expected 148 that is
// about 1.5e-7; for an expected 0 the relative part vanishes and the 1e-12 alone lets a tiny
// rounding error through.
bool near(double value, double expected)
{
    return std::abs(value - expected) <= std::abs(expected) * 1e-9 + 1e-12;
}

bool sameInterval(const Interval& a, const Interval& b)
{
    return near(a.lo, b.lo) && near(a.hi, b.hi);
}

// Filled at two moments: the texts and the log boxes as the dialog opens, then openAfterOk,
// problem and focused once OK was pressed. shown stays false until the handler has run, and
// askRanges waits on it.
struct RangesSeen {
    bool shown = false;
    QString acrossFrom, acrossTo, upFrom, upTo;
    bool acrossLogShown = false;
    bool upLogShown = false;
    // Tells a refusal from an acceptance: accepted ranges close the dialog, refused ones leave it
    // open with a problem told.
    bool openAfterOk = false;
    QString problem;
    // Object name of the widget holding the focus after OK, by which a test sees where the user is
    // sent to correct the entry.
    QString focused;
};

// Answers the next "Axis ranges": records what it shows, types into the
// fields named (acrossFrom, acrossTo, upFrom, upTo), sets the boxes named
// (acrossLog, upLog, keepRanges), presses OK and, if it stays open, Cancel.
void answerRanges(const QMap<QString, QString>& typed, const QMap<QString, bool>& boxes, RangesSeen& seen)
{
    // The handler runs later, when the dialog appears. The two maps are therefore copied into it,
    // while seen is held by reference: the caller's object has to live until the dialog is gone.
    testsupport::whenModalShows<app::AxisRangesDialog>([typed, boxes, &seen](app::AxisRangesDialog* dialog) {
        const auto field = [dialog](const QString& name) { return dialog->findChild<QLineEdit*>(name); };
        seen.shown = true;
        seen.acrossFrom = field(QStringLiteral("acrossFrom"))->text();
        seen.acrossTo = field(QStringLiteral("acrossTo"))->text();
        seen.upFrom = field(QStringLiteral("upFrom"))->text();
        seen.upTo = field(QStringLiteral("upTo"))->text();
        // isHidden() is true for a box that was itself hidden, as the log VSWR box is in a view
        // without that axis. It does not depend on whether the dialog is on screen yet.
        seen.acrossLogShown = !dialog->findChild<QCheckBox*>(QStringLiteral("acrossLog"))->isHidden();
        seen.upLogShown = !dialog->findChild<QCheckBox*>(QStringLiteral("upLog"))->isHidden();
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            QLineEdit* edit = field(it.key());
            // With the old number selected, the first key typed replaces it; otherwise the new
            // digits would be added to what is there.
            edit->selectAll();
            QTest::keyClicks(edit, it.value());
            // keyClicks sends nothing for an empty text, so the selected old number would stay.
            // Delete empties the field instead.
            if (it.value().isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
        }
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            auto* box = dialog->findChild<QCheckBox*>(it.key());
            // The map gives wanted states, not clicks: asking for false on an unticked box leaves
            // it alone. The click goes 4 pixels in from the left, on the box itself, because the
            // centre of a wide check box can lie past its label, where a click does nothing.
            if (box->isChecked() != it.value())
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        seen.openAfterOk = dialog->isVisible();
        const auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
        seen.problem = problem->isVisible() ? problem->text() : QString();
        // The dialog's own: under Wine it need not be the active window.
        if (QWidget* focus = dialog->focusWidget())
            seen.focused = focus->objectName();
        // A refused dialog is still modal. Closing it here lets askRanges find no active modal
        // widget and go on.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

// The axes a user sets: log frequency, the log VSWR axis, the axis ranges
// typed in, held or not, and all of it in sessions and pictures.
class TestAxes : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    // Returns with the file loaded and drawn. repaint() paints at once, where update() would leave
    // it to the event loop, and the tests read ranges and pixels straight afterwards.
    void load(const QString& name, const QByteArray& content)
    {
        m_window->loadFiles({m_files->write(name, content)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        chart()->repaint();
    }
    // Waits until no popup is open, so that the next key or click reaches the window and not a
    // menu that is still closing.
    void choose(const QString& command)
    {
        QStringList seen;
        rightClickAndChoose(chart(), QStringList{command}, seen);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        chart()->repaint();
    }
    // Switches the view with Ctrl and a digit: 1 is VSWR, 2 return loss, 6 the Smith chart, 7 the
    // time domain. Qt's digit keys are consecutive, so Key_0 + 6 is Key_6. The shortcut needs an
    // active window, and a menu or dialog may have taken the activation before.
    void press(int digit)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::ControlModifier);
        chart()->repaint();
    }
    QAction* action(const QString& name) const { return m_window->findChild<QAction*>(name); }
    // The answer is queued first, then the menu opens the dialog. The two waits cover both ends:
    // shown says that the handler started, and no active modal widget says that the dialog has
    // closed, so seen is complete on return.
    void askRanges(const QMap<QString, QString>& typed, const QMap<QString, bool>& boxes, RangesSeen& seen)
    {
        answerRanges(typed, boxes, seen);
        choose(QStringLiteral("Axis ranges..."));
        QTRY_VERIFY(seen.shown);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        chart()->repaint();
    }
    QImage picture() const { return m_window->picture().toImage(); }
    app::Session session() const
    {
        return m_window->currentSession();
    }

private slots:
    void typedRangeReadsWhatIsTypedOrSaysWhy_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("log");
        QTest::addColumn<Interval>("range"); // lo > hi: refused
        // 0 stands for "From", 1 for "To". A pair in the wrong order counts against "To", so 30 to
        // 1.8 gives 1. The value is compared for refused rows only.
        QTest::addColumn<int>("badField");
        QTest::addColumn<QString>("problem");
        const Interval refused{1, 0};
        QTest::newRow("a point") << "1.8" << "30" << false << Interval{1.8, 30} << 0 << "";
        // The test passes a comma as the user's decimal sign for every row. A point is read as
        // well, so "1,8" and "1.8" give the same 1.8.
        QTest::newRow("the user's comma") << "1,8" << "30" << false << Interval{1.8, 30} << 0 << "";
        QTest::newRow("blanks around") << " 7 " << "7,3 " << false << Interval{7, 7.3} << 0 << "";
        QTest::newRow("below 0 on a linear axis") << "-5" << "0" << false << Interval{-5, 0} << 0 << "";
        QTest::newRow("a decade on a log axis") << "1e-1" << "1" << true << Interval{0.1, 1} << 0 << "";
        QTest::newRow("From not a number") << "abc" << "30" << false << refused << 0
                                           << "\"From\" of Frequency (MHz) must be a number (not \"abc\").";
        QTest::newRow("To empty") << "1.8" << " " << false << refused << 1
                                  << "\"To\" of Frequency (MHz) must be a number (the field is empty).";
        // Holds both signs. It is refused as a whole rather than read as a number with grouped
        // thousands.
        QTest::newRow("grouped thousands") << "1,000.5" << "2000" << false << refused << 0
                                           << "\"From\" of Frequency (MHz) must be a number (not \"1,000.5\").";
        QTest::newRow("infinite") << "1" << "inf" << false << refused << 1
                                  << "\"To\" of Frequency (MHz) must be a number (not \"inf\").";
        QTest::newRow("From above To") << "30" << "1.8" << false << refused << 1
                                       << "\"From\" of Frequency (MHz) must be below \"To\" (not 30 to 1.8).";
        QTest::newRow("From equal to To") << "5" << "5" << false << refused << 1
                                          << "\"From\" of Frequency (MHz) must be below \"To\" (not 5 to 5).";
        QTest::newRow("0 on a log axis") << "0" << "30" << true << refused << 0
                                         << "On a log axis \"From\" of Frequency (MHz) must be above 0 (not \"0\").";
        // Breaks two rules at once: -1 is not above 0, and -1 to -2 is the wrong order. The
        // problem expected is the log rule's, told of "From", so that check has to come before the
        // one on order.
        QTest::newRow("below 0 on a log axis, To first") << "-1" << "-2" << true << refused << 0
                                                         << "On a log axis \"From\" of Frequency (MHz) must be "
                                                            "above 0 (not \"-1\").";
    }
    void typedRangeReadsWhatIsTypedOrSaysWhy()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, log);
        QFETCH(Interval, range);
        QFETCH(int, badField);
        QFETCH(QString, problem);
        const app::TypedRange typed = app::typedRange(QStringLiteral("Frequency (MHz)"), from, to, ',', log);
        // The expected interval carries the verdict: 1.8 < 30 means that a range must come back,
        // while the refused {1, 0} means that none may.
        QCOMPARE(typed.range.has_value(), range.lo < range.hi);
        if (typed.range) {
            QVERIFY(sameInterval(*typed.range, range));
            QVERIFY(typed.problem.isEmpty());
            return;
        }
        QCOMPARE(typed.problem, problem);
        QCOMPARE(typed.badField, badField);
    }

    void logFrequencyInEveryViewAcrossFrequency()
    {
        load(QStringLiteral("hf.s1p"), hf);
        load(QStringLiteral("2m.s1p"), twoMetres);
        // Kept for the last line of the test: switching the log axis on and off again has to give
        // back these very pixels.
        const QImage linear = picture();
        QVERIFY(!action(QStringLiteral("logFrequency"))->isChecked());

        choose(QStringLiteral("Log frequency"));
        QCOMPARE(chart()->bottomScale(), AxisScale::Log);
        QVERIFY(action(QStringLiteral("logFrequency"))->isChecked());
        QVERIFY(sameInterval(chart()->visibleX(), {1.8, 148}));
        // Equal ratios lie equally far apart.
        const auto x = [this](double value) { return chart()->XGraphToImage(value); };
        // 10 to 20 and 50 to 100 are both a doubling, so on a log axis they are equally wide. One
        // pixel is left for rounding.
        QVERIFY(std::abs((x(20) - x(10)) - (x(100) - x(50))) <= 1);
        // 3.5 to 7 is a whole octave, 144 to 148 about 0.04 of one, some 25 times narrower. On a
        // linear axis the 4 MHz step would be the wider of the two.
        QVERIFY(x(7.0) - x(3.5) > (x(148) - x(144)) * 5);
        // The bands' bars and the read-out follow the log axis.
        const std::optional<QRect> bar40 = app::bandBarRect(*chart(), View::Vswr, 7.0, 7.2);
        QVERIFY(bar40);
        QCOMPARE(bar40->left(), x(7.0));
        // QRect::right() is the last column inside the rectangle, so a bar that stops just before
        // the pixel of 7.2 MHz has its right edge one less.
        QCOMPARE(bar40->right(), x(7.2) - 1);
        const QPoint pointer(x(14.2), chart()->plotArea().center().y());
        testsupport::hoverTo(chart(), pointer);
        const QString readout = m_window->lblInfo->text();
        // The read-out's second word is the frequency. It has to agree with the chart's own value
        // for that pixel to half of the third decimal, and with 14.2 to 0.05 only, because the
        // pixel column chosen need not lie exactly on 14.2 MHz.
        QVERIFY2(std::abs(readout.section(' ', 1, 1).toDouble() - chart()->XImageToGraph(pointer.x())) < 0.0005
                     && std::abs(readout.section(' ', 1, 1).toDouble() - 14.2) < 0.05,
                 qPrintable(readout));
        // A marker placed there is at that frequency.
        QVERIFY(std::abs(*m_window->markers()->frequencyAt(pointer) - 14.2) < 0.05);

        // Kept from view to view; not on the Smith chart.
        press(2);
        QCOMPARE(chart()->bottomAxisScale(), AxisScale::Log);
        press(6);
        QCOMPARE(chart()->bottomAxisScale(), AxisScale::Linear);
        QVERIFY(!action(QStringLiteral("logFrequency"))->isEnabled());
        QVERIFY(!action(QStringLiteral("axisRanges"))->isEnabled());
        // Nor across the time domain's distances.
        press(7);
        QCOMPARE(chart()->bottomScale(), AxisScale::Linear);
        QVERIFY(!action(QStringLiteral("logFrequency"))->isEnabled());
        QVERIFY(!action(QStringLiteral("axisRanges"))->isEnabled());
        // The choice was out of use in views 6 and 7 but not dropped: back in the VSWR view the
        // log axis returns without being chosen again.
        press(1);
        QCOMPARE(chart()->bottomAxisScale(), AxisScale::Log);
        QVERIFY(action(QStringLiteral("logFrequency"))->isEnabled());

        // Off again, the picture is as it was.
        choose(QStringLiteral("Log frequency"));
        QCOMPARE(chart()->bottomScale(), AxisScale::Linear);
        QCOMPARE(picture(), linear);
    }

    void logVswrAxisInTheVswrViewOnly()
    {
        load(QStringLiteral("hf.s1p"), hf);
        // Taken before the command, since bandBarRows works from the axes the chart has at that
        // moment.
        const app::BarRows linearBars = app::bandBarRows(*chart(), View::Vswr);
        choose(QStringLiteral("Log VSWR axis"));
        QCOMPARE(chart()->leftScale(), AxisScale::Log);
        QVERIFY(sameInterval(chart()->visibleY(), {1, 20}));
        const auto y = [this](double value) { return chart()->YGraphToImage(value); };
        // Both steps are a doubling of the VSWR, so they are equally tall on a log axis. y(1)
        // comes first in the difference because pixel rows count downwards.
        QVERIFY(std::abs((y(1) - y(2)) - (y(10) - y(20))) <= 1);
        // The bars keep their depth and stay off the frequency labels.
        const app::BarRows bars = app::bandBarRows(*chart(), View::Vswr);
        QVERIFY(std::abs((bars.bottom - bars.top) - (linearBars.bottom - linearBars.top)) <= 1);
        // The strip starts at the pixel row of VSWR 1, the lowest value on the axis, and that row
        // is the same with either scale.
        QCOMPARE(bars.top, y(1));
        QCOMPARE(bars.top, linearBars.top);

        press(2);
        QCOMPARE(chart()->leftScale(), AxisScale::Linear);
        QVERIFY(!action(QStringLiteral("logVswr"))->isEnabled());
        press(1);
        // The choice belongs to the VSWR view: it survives a visit to view 2, whose value axis
        // stays linear and whose log VSWR command is greyed.
        QCOMPARE(chart()->leftScale(), AxisScale::Log);
        QVERIFY(action(QStringLiteral("logVswr"))->isChecked());
    }

    void pointsAtZeroFrequencyAreLeftOutWithANote()
    {
        load(QStringLiteral("dc.s1p"), fromZero);
        QCOMPARE(chart()->visibleX().lo, 0.0);
        QCOMPARE(chart()->shownNote(), QString());
        choose(QStringLiteral("Log frequency"));
        // The logarithm of 0 is not finite, so the point at 0 MHz cannot be placed and the axis
        // starts at the next one, 1 MHz.
        QVERIFY(sameInterval(chart()->visibleX(), {1, 30}));
        QCOMPARE(chart()->shownNote(), QStringLiteral("points at 0 MHz and below left out"));
        // With a system impedance's note, both.
        m_window->feedlines()->setSystemImpedance(75.0);
        chart()->repaint();
        // The file is measured at 50 ohms, so a system impedance of 75 brings a note of its own.
        // The two are joined by "; " with the axis's note last; endsWith leaves the wording of the
        // first one open.
        QVERIFY2(chart()->shownNote().endsWith(QStringLiteral("; points at 0 MHz and below left out")),
                 qPrintable(chart()->shownNote()));
        choose(QStringLiteral("Log frequency"));
        QVERIFY(!chart()->shownNote().contains(QStringLiteral("left out")));
    }

    void axisRangesZoomToWhatIsTyped()
    {
        // Norwegian writes a decimal comma, so 1.8 has to show as "1,8". Below, one edge is typed
        // with a comma and the other with a point, and both must be read.
        m_window->applyLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        load(QStringLiteral("hf.s1p"), hf);
        RangesSeen seen;
        askRanges({{QStringLiteral("acrossFrom"), QStringLiteral("7,0")},
                   {QStringLiteral("acrossTo"), QStringLiteral("7.3")},
                   {QStringLiteral("upTo"), QStringLiteral("3")}},
                  {}, seen);
        // It opens with what shows, in the user's decimal sign.
        QCOMPARE(seen.acrossFrom, QStringLiteral("1,8"));
        QCOMPARE(seen.acrossTo, QStringLiteral("30"));
        QCOMPARE(seen.upFrom, QStringLiteral("1"));
        QCOMPARE(seen.upTo, QStringLiteral("20"));
        QVERIFY(seen.acrossLogShown && seen.upLogShown);
        QVERIFY(!seen.openAfterOk);
        QVERIFY(chart()->isZoomed());
        QVERIFY(sameInterval(chart()->visibleX(), {7.0, 7.3}));
        // The lower VSWR field was left alone, so the 1 it showed pairs with the 3 typed.
        QVERIFY(sameInterval(chart()->visibleY(), {1, 3}));

        // Not held: a click shows everything, and a file widens it.
        QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, chart()->plotArea().center());
        QVERIFY(!chart()->isZoomed());
        load(QStringLiteral("2m.s1p"), twoMetres);
        QVERIFY(sameInterval(chart()->visibleX(), {1.8, 148}));

        // Only the log VSWR box: what shows stays, to the last digit, and
        // nothing is zoomed.
        RangesSeen logOnly;
        askRanges({}, {{QStringLiteral("upLog"), true}}, logOnly);
        QVERIFY(!chart()->isZoomed());
        QCOMPARE(chart()->leftScale(), AxisScale::Log);
        QVERIFY(sameInterval(chart()->visibleX(), {1.8, 148}));

        // Another view: its own value axis, and no log VSWR choice.
        press(2);
        RangesSeen returnLoss;
        askRanges({{QStringLiteral("upFrom"), QStringLiteral("5")}, {QStringLiteral("upTo"), QStringLiteral("25")}}, {},
                  returnLoss);
        QVERIFY(returnLoss.acrossLogShown);
        QVERIFY(!returnLoss.upLogShown);
        QVERIFY(sameInterval(chart()->visibleY(), {5, 25}));
        // The log VSWR axis was switched on above, yet the return loss axis stays linear.
        QCOMPARE(chart()->leftScale(), AxisScale::Linear);
    }

    void keptRangesHoldWhileFilesComeAndGo()
    {
        load(QStringLiteral("hf.s1p"), hf);
        RangesSeen seen;
        askRanges({{QStringLiteral("acrossFrom"), QStringLiteral("7")},
                   {QStringLiteral("acrossTo"), QStringLiteral("7.3")},
                   {QStringLiteral("upTo"), QStringLiteral("3")}},
                  {{QStringLiteral("keepRanges"), true}}, seen);
        // Ranges that are held become the full view itself. The chart therefore does not count as
        // zoomed, although it shows just 7 to 7.3 MHz.
        QVERIFY(!chart()->isZoomed());
        const Interval x{7.0, 7.3};
        const Interval y{1, 3};
        QVERIFY(sameInterval(chart()->visibleX(), x));
        QVERIFY(sameInterval(chart()->visibleY(), y));

        load(QStringLiteral("2m.s1p"), twoMetres);
        QVERIFY(sameInterval(chart()->visibleX(), x));
        // A zoom inside, and a click back to the ranges held.
        const QPoint from = chart()->plotArea().center() - QPoint(40, 30);
        // Drags from 40 pixels left of and 30 above the centre to as far on the other side, a
        // rectangle of 80 by 60. Both edges then lie strictly inside the range held, as the
        // comparison after the release expects.
        QTest::mousePress(chart(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(chart(), from + QPoint(40, 30));
        QTest::mouseMove(chart(), from + QPoint(80, 60));
        QTest::mouseRelease(chart(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 60));
        QVERIFY(chart()->isZoomed());
        QVERIFY(chart()->visibleX().lo > x.lo && chart()->visibleX().hi < x.hi);
        QTest::mouseClick(chart(), Qt::LeftButton, Qt::NoModifier, chart()->plotArea().center());
        QVERIFY(sameInterval(chart()->visibleX(), x));
        // Takes the files loaded so far away: once the ranges are let go at the end, the axis
        // spans 144 to 148, the 2 m file's range alone, with nothing left of the HF sweep.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        load(QStringLiteral("2m.s1p"), twoMetres);
        // No point of the 2 m file lies between 7 and 7.3 MHz, and still the axis must not move to
        // the data.
        QVERIFY(sameInterval(chart()->visibleX(), x));
        QVERIFY(sameInterval(chart()->visibleY(), y));

        // The frequencies in every view, the values in the view they were set in.
        press(2);
        QVERIFY(sameInterval(chart()->visibleX(), x));
        QVERIFY(!sameInterval(chart()->visibleY(), y));
        press(1);
        QVERIFY(sameInterval(chart()->visibleY(), y));

        // Let go, the view follows the data again.
        RangesSeen letGo;
        // The fields still hold 7 to 7.3 when OK is pressed. Clearing the box alone has to release
        // the ranges and must not turn those untouched numbers into a zoom.
        askRanges({}, {{QStringLiteral("keepRanges"), false}}, letGo);
        QVERIFY(sameInterval(chart()->visibleX(), {144, 148}));
        QVERIFY(sameInterval(chart()->visibleY(), {1, 20}));
    }

    void refusedRangesChangeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logFrequency");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not a number") << "acrossTo" << "30 MHz" << false
                                      << "\"To\" of Frequency (MHz) must be a number (not \"30 MHz\").";
        // Just "From" is typed. "To" keeps the 20 it opened with, which makes the pair 25 to 20.
        QTest::newRow("From above To") << "upFrom" << "25" << false
                                       << "\"From\" of VSWR must be below \"To\" (not 25 to 20).";
        QTest::newRow("0 on the log axis") << "acrossFrom" << "0" << true
                                           << "On a log axis \"From\" of Frequency (MHz) must be above 0 (not \"0\").";
    }
    void refusedRangesChangeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, logFrequency);
        QFETCH(QString, problem);
        load(QStringLiteral("hf.s1p"), hf);
        const QImage before = picture();
        RangesSeen seen;
        // Holding the ranges is asked for as well, so the checks below would notice a refused
        // dialog that still applied one of its boxes.
        askRanges({{field, text}}, {{QStringLiteral("acrossLog"), logFrequency}, {QStringLiteral("keepRanges"), true}},
                  seen);
        QVERIFY(seen.openAfterOk);
        QCOMPARE(seen.problem, problem);
        // For 25 to 20 the field at fault is "To", though "From" was typed, so the focus belongs
        // in upTo. In the other rows it is the field that was typed into.
        QCOMPARE(seen.focused, field == "upFrom" ? QStringLiteral("upTo") : field);
        QVERIFY(!chart()->isZoomed());
        QCOMPARE(chart()->bottomScale(), AxisScale::Linear);
        QVERIFY(!chart()->fixedFullViewX());
        QVERIFY(!m_window->axes()->state().keep);
        QCOMPARE(picture(), before);
    }

    void sessionKeepsTheAxes()
    {
        load(QStringLiteral("hf.s1p"), hf);
        // Nothing set, nothing written: a session as before.
        QVERIFY(!app::sessionJson(session(), m_files->folder()).contains("\"axes\""));

        RangesSeen seen;
        askRanges({{QStringLiteral("acrossFrom"), QStringLiteral("3")},
                   {QStringLiteral("acrossTo"), QStringLiteral("30")},
                   {QStringLiteral("upFrom"), QStringLiteral("1")},
                   {QStringLiteral("upTo"), QStringLiteral("5")}},
                  {{QStringLiteral("acrossLog"), true}, {QStringLiteral("keepRanges"), true}}, seen);
        const QByteArray json = app::sessionJson(session(), m_files->folder());
        const QJsonObject axes = QJsonDocument::fromJson(json).object().value(QStringLiteral("axes")).toObject();
        // The default handed to toBool is the opposite of the value expected, so a key missing
        // from the session fails just as a wrong value does.
        QCOMPARE(axes.value(QStringLiteral("logFrequency")).toBool(false), true);
        QCOMPARE(axes.value(QStringLiteral("logValue")).toBool(true), false);
        QCOMPARE(axes.value(QStringLiteral("keep")).toBool(false), true);
        QCOMPARE(axes.value(QStringLiteral("x")).toArray(), (QJsonArray{3.0, 30.0}));
        QCOMPARE(axes.value(QStringLiteral("y")).toArray(), (QJsonArray{1.0, 5.0}));
        const QImage shown = picture();

        // Read back into a window with nothing set, it shows the same.
        const app::Session read = app::sessionFromJson(json, m_files->folder());
        restartWindow();
        // Shows that the new window starts linear, so the log axis found after restoreSession can
        // only have come from the session.
        QCOMPARE(chart()->bottomScale(), AxisScale::Linear);
        m_window->restoreSession(read);
        chart()->repaint();
        QCOMPARE(chart()->bottomScale(), AxisScale::Log);
        QVERIFY(m_window->axes()->state() == read.axes);
        QVERIFY(sameInterval(chart()->visibleX(), {3, 30}));
        QCOMPARE(picture(), shown);

        // A session of another view keeps the frequencies, not the values.
        press(2);
        const app::Session other = session();
        // The frequencies are shared between views, but the held 1 to 5 are VSWR values and mean
        // nothing to the return loss view now showing.
        QVERIFY(other.axes.x);
        QVERIFY(!other.axes.y);
    }

    void exportShowsTheAxes()
    {
        const QString file = m_files->write(QStringLiteral("hf.s1p"), hf);
        app::Session session;
        session.curves.push_back({file, QString(), QColor(), false, 1, std::nullopt});
        session.axes.logFrequency = true;
        session.axes.logValue = true;
        session.axes.keep = true;
        session.axes.x = Interval{3, 30};
        app::saveSessionFile(session, m_files->path(QStringLiteral("log.vswr")), {});
        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {m_files->path(QStringLiteral("log.vswr"))};
        commandLine.exportFile = m_files->path(QStringLiteral("log.png"));
        // The same size as the window's picture, so that the two can be compared pixel by pixel.
        commandLine.exportSize = picture().size();
        QCOMPARE(app::runExportCommand(commandLine), 0);

        m_window->restoreSession(app::readSessionFile(m_files->path(QStringLiteral("log.vswr"))));
        chart()->repaint();
        QCOMPARE(chart()->leftScale(), AxisScale::Log);
        const QImage exported(commandLine.exportFile);
        // A PNG read back may use another pixel format than the window's picture, and QImage's
        // comparison looks at the format too. Bringing both to RGB32 leaves the colours to decide.
        QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), picture().convertToFormat(QImage::Format_RGB32));

        // The counter-check: the bare curve file without the session has to give a different
        // picture. Otherwise the match above would also hold if both sides ignored the axes.
        commandLine.files = {file};
        commandLine.exportFile = m_files->path(QStringLiteral("plain.png"));
        QCOMPARE(app::runExportCommand(commandLine), 0);
        QVERIFY(QImage(commandLine.exportFile).convertToFormat(QImage::Format_RGB32)
                != exported.convertToFormat(QImage::Format_RGB32));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so moc's output is included after it; without
// that the test slots would have no meta-object to be found through.
QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
