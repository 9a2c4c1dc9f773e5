/*
 * Drives the main window through file loading, the legend's menu, key presses and sessions, and
 * checks the numbers that come out when one curve is compared with another. The usual path is that
 * loadBoth() writes two small files and waits for them, useAsReference() picks the second curve,
 * showDifference() toggles the compared view, and the chart's series, the tables or the CSV text
 * are read back. The order matters, since without a chosen reference the toggle brings a message
 * and the values stay. Gaps are NaN in the expected values, so lists are compared with
 * sameValues().
 */
#include "app_test_support.h"

#include "app/axes/axes_state.h"
#include "app/axes/axis_choices.h"
#include "app/bands/band_plan_choice.h"
#include "app/csv/csv_text.h"
#include "app/curves/curve.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_state.h"
#include "app/tables/band_table_control.h"
#include "app/tables/table_window.h"
#include "app/timedomain/time_domain_view.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/reference/difference_view.h"
#include "app/reference/reference_choice.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using app::Measure;
using app::View;
using testsupport::rightClickAndChoose;

// QTest carries data rows in QVariants, so both enums must be known to the meta-type system before
// addColumn() and QFETCH can use them. The macro has to stand outside any namespace, hence its
// place before the anonymous one.
Q_DECLARE_METATYPE(app::View)
Q_DECLARE_METATYPE(app::Measure)

namespace {

using Values = std::vector<double>;

// Expected where a curve must have no number: outside the reference's span, or where a quantity
// does not exist, as the return loss of a perfect match. NaN is unequal to itself, so == cannot
// check it; same() does.
const double none = std::numeric_limits<double>::quiet_NaN();

// Two trims of one antenna, real reflections so that every figure is worked
// out by hand. The reference is measured at 7.0 and 7.2 MHz only; the trim at
// 6.9 (outside the reference's span, a gap), 7.0 (shared: the same value),
// 7.1 (between: the reference reads 0.3 there) and 7.2.
const QByteArray reference = "# MHz S RI R 50\n"
                             "7.0 0.2 0\n"
                             "7.2 0.4 0\n";
// VSWR follows from a real reflection r of 0 or more as (1 + r) / (1 - r), so the four points read
// 1.222, 1.5, 1 and 3.
const QByteArray trimmed = "# MHz S RI R 50\n"
                           "6.9 0.1 0\n"
                           "7.0 0.2 0\n"
                           "7.1 0 0\n"
                           "7.2 0.5 0\n";

// An expected NaN is met only by NaN, and a NaN where a number is expected fails, because the <=
// is then false. The tolerance grows with the figure: 1e-9 at 0, 4e-9 for a VSWR of 3.
bool same(double value, double expected)
{
    return std::isnan(expected) ? std::isnan(value) : std::abs(value - expected) <= 1e-9 * (1 + std::abs(expected));
}

// One value per point, gaps included as NaN, so over frequency an index here is the index of the
// point in its file: for the trim, 2 is 7.1 MHz.
Values ysOf(const chart::TLineSeries& series)
{
    Values values;
    for (std::size_t i = 0; i < series.Count(); ++i)
        values.push_back(series.YValue(i));
    return values;
}

QString listed(const Values& values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 12);
    return texts.join(QStringLiteral(", "));
}

bool sameValues(const Values& values, const Values& expected)
{
    // The lengths come first, since the loop indexes both lists by the size of one. A missing
    // point is thus a failure and not a shorter comparison.
    if (values.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!same(values[i], expected[i]))
            return false;
    }
    return true;
}

} // namespace

// The reference and the curves' differences to it: choosing it in the
// legend, the difference view in every view, what follows the reference
// through F5, a feedline and a removal, and the Smith chart.
class TestReference : public testsupport::WindowTest {
    Q_OBJECT
private:
    // These look the object up anew on each call, so a test may load, remove or undo between two
    // uses without holding a stale pointer. entry() and curve() dereference what they find, so the
    // index must be of an entry that exists.
    chart::TChart* chart() const { return m_window->Chart1; }
    app::ViewSwitch* views() const { return m_window->views(); }
    app::LegendPanel& legend() const { return *m_window->legend(); }
    app::LegendEntry& entry(int index) const { return *legend().entry(index); }
    app::Curve& curve(int index) const { return *entry(index).curve(); }
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QLatin1String(name)); }

    // The trim first, the reference second: the reference is not the first
    // curve, whose file sets the frequency axis.
    void loadBoth()
    {
        m_window->loadFiles({m_files->write(QStringLiteral("trimmed.s1p"), trimmed),
                             m_files->write(QStringLiteral("before.s1p"), reference)});
        // The curves may be used only after this wait. When the check fails, QVERIFY leaves just
        // this helper: the failure is recorded, but the calling test runs on.
        QVERIFY(testsupport::waitForLoads(*m_window));
        // repaint() paints before it returns, where update() would leave it to the event loop;
        // callers look at the chart right afterwards.
        chart()->repaint();
    }
    void useAsReference(int index)
    {
        // Goes through the menu of the curve's legend label, so the menu entry is exercised along
        // the way. The curve itself is compared, not its name, and QTRY_COMPARE lets events run
        // until the choice has arrived.
        QStringList seen;
        rightClickAndChoose(entry(index).label(), QStringLiteral("Use as reference"), seen);
        QTRY_COMPARE(m_window->reference()->curve(), &curve(index));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Key presses reach the window's shortcuts only while it is active, and an earlier menu or
        // dialog may have taken that away.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
        chart()->repaint();
    }
    // Ctrl+D is a toggle: one call turns the difference on, the next gives the values back. The
    // state before the call decides what it does.
    void showDifference() { press(Qt::Key_D, Qt::ControlModifier); }
    // The trim's line in the difference view.
    Values difference() const { return ysOf(*chart()->Series(0)); }
    QStringList tableRow(const app::TableWindow& window, int row) const
    {
        // The texts as the table shows them, rounded, with a dash where there is no figure. Each
        // cell needs an item, as the pointer is dereferenced. The column count is read now, so a
        // test must wait for new columns before it calls this.
        QStringList cells;
        for (int column = 0; column < window.table()->columnCount(); ++column)
            cells << window.table()->item(row, column)->text();
        return cells;
    }
    app::Session session() const { return m_window->currentSession(); }

private slots:
    // Walks the mark through three states: on the second entry, moved to the first, and gone. Both
    // entries are checked after the move, because a choice that set the new mark without clearing
    // the old one would pass a look at the new entry alone.
    void oneReferenceMarkedInTheLegend()
    {
        loadBoth();
        QStringList seen;
        rightClickAndChoose(entry(1).label(), QStringLiteral("Use as reference"), seen);
        QVERIFY(seen.contains(QStringLiteral("Use as reference")));
        // The choice may arrive after the menu has closed, hence the wait. The font and the tag
        // are then checked without one, so they must change together with the mark.
        QTRY_VERIFY(entry(1).isReference());
        QVERIFY(!entry(0).isReference());
        QVERIFY(entry(1).label()->font().bold());
        QVERIFY(!entry(0).label()->font().bold());
        QVERIFY(entry(1).referenceTag()->isVisible());
        QVERIFY(!entry(0).referenceTag()->isVisible());
        QCOMPARE(entry(1).referenceTag()->text(), QStringLiteral("ref"));
        // The tag sits after the name, inside the panel.
        QVERIFY(entry(1).referenceTag()->x() > entry(1).label()->geometry().right());
        QVERIFY(entry(1).referenceTag()->geometry().right() < m_window->pnlLegend->width());

        // Another reference takes the mark; "No reference" takes it away.
        rightClickAndChoose(entry(0).label(), QStringLiteral("Use as reference"), seen);
        QTRY_VERIFY(entry(0).isReference());
        QVERIFY(!entry(1).isReference());
        QVERIFY(!entry(1).referenceTag()->isVisible());
        // Emptied so that the check below speaks of the menu opened next and not of an earlier
        // one.
        seen.clear();
        rightClickAndChoose(entry(0).label(), QStringLiteral("No reference"), seen);
        QVERIFY(seen.contains(QStringLiteral("No reference")));
        QTRY_VERIFY(!entry(0).isReference());
        QCOMPARE(m_window->reference()->curve(), nullptr);
    }

    void differenceInEveryView_data()
    {
        // Each row gives the trim's four expected values in file order. The first is none because
        // 6.9 MHz lies below the reference's 7.0, and the second is 0 because both files read 0.2
        // at 7.0.
        QTest::addColumn<View>("view");
        QTest::addColumn<Measure>("measure");
        QTest::addColumn<Values>("line");   // the trim's, at 6.9, 7.0, 7.1 and 7.2 MHz
        QTest::addColumn<Values>("second"); // its dashed X line, if any
        QTest::addColumn<QString>("title");
        // VSWR 1.222, 1.5, 1 and 3 less the reference's 1.5, 1.857 (0.3 read
        // between its points) and 2.333.
        QTest::newRow("VSWR") << View::Vswr << Measure::Difference << Values{none, 0, 1 - 13.0 / 7, 3 - 7.0 / 3}
                              << Values{} << QStringLiteral("\u0394VSWR");
        // A match has no return loss; 6.021 dB less 7.959 dB.
        QTest::newRow("return loss") << View::ReturnLoss << Measure::Difference
                                     << Values{none, 0, none, 20 * std::log10(0.4 / 0.5)} << Values{}
                                     << QStringLiteral("\u0394Return loss (dB)");
        // 50 ohm less 92.857, 150 less 116.667; nothing reactive.
        QTest::newRow("R and X") << View::ResistanceAndReactance << Measure::Difference
                                 << Values{none, 0, 50 - 50 * 1.3 / 0.7, 150 - 50 * 1.4 / 0.6}
                                 << Values{none, 0, 0, 0} << QStringLiteral("\u0394R, \u0394X (\u03a9)");
        // Without reactance the magnitude equals the resistance, so the figures are those of the R
        // line: 50 - 92.857 = -42.857 at 7.1 MHz and 150 - 116.667 = 33.333 at 7.2.
        QTest::newRow("|Z|") << View::ImpedanceMagnitude << Measure::Difference
                             << Values{none, 0, 50 - 50 * 1.3 / 0.7, 150 - 50 * 1.4 / 0.6} << Values{}
                             << QStringLiteral("\u0394|Z| (\u03a9)");
        // Both at 0 degrees; a match has no phase.
        QTest::newRow("phase") << View::Phase << Measure::Difference << Values{none, 0, none, 0} << Values{}
                               << QStringLiteral("\u0394Phase (\u00b0)");
        // The distance between the two reflections: |0 - 0.3| = 0.3 and |0.5 - 0.4| = 0.1. It has
        // no sign, unlike the difference of the magnitudes in the next row, where 7.1 MHz gives
        // -0.3, and it exists for a match, where the return loss does not.
        QTest::newRow("|ΔΓ|") << View::Vswr << Measure::ReflectionDifference << Values{none, 0, 0.3, 0.1} << Values{}
                             << QStringLiteral("|\u0394\u0393|");
        // |Γ| 0.1, 0.2, 0 and 0.5 less the reference's 0.2, 0.3 and 0.4.
        QTest::newRow("|Γ|") << View::ReflectionMagnitude << Measure::Difference << Values{none, 0, -0.3, 0.1}
                             << Values{} << QStringLiteral("\u0394|\u0393|");
        // The Smith chart's view gives |ΔΓ| over frequency too.
        QTest::newRow("|ΔΓ| from the Smith chart") << View::Smith << Measure::ReflectionDifference
                                                  << Values{none, 0, 0.3, 0.1} << Values{}
                                                  << QStringLiteral("|\u0394\u0393|");
    }
    void differenceInEveryView()
    {
        QFETCH(View, view);
        QFETCH(Measure, measure);
        QFETCH(Values, line);
        QFETCH(Values, second);
        QFETCH(QString, title);
        loadBoth();
        useAsReference(1);
        views()->setView(view);
        if (measure == Measure::Difference)
            showDifference();
        else
            press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(views()->measure(), measure);
        // Holds for the row that starts on the Smith chart too: asking for |ΔΓ| leads to a chart
        // over frequency. Ctrl+D on the Smith chart keeps that chart, as
        // smithChartDrawsTheReferenceThicker() shows.
        QCOMPARE(chart()->kind(), chart::ChartKind::Cartesian);
        QVERIFY2(sameValues(difference(), line), qPrintable(listed(difference())));
        // All four frequencies stay, 6.9 too: a point without a difference is a gap in the line,
        // not a point left out.
        for (std::size_t i = 0; i < line.size(); ++i)
            QCOMPARE(chart()->Series(0)->XValue(i), std::vector<double>({6.9, 7.0, 7.1, 7.2})[i]);
        if (!second.empty()) {
            const chart::TLineSeries& dashed = *curve(0).lines().at(1);
            QCOMPARE(dashed.LinePen.style(), Qt::DashLine);
            QVERIFY2(sameValues(ysOf(dashed), second), qPrintable(listed(ysOf(dashed))));
        }
        // The reference against itself: 0 wherever it has a value.
        for (double value : ysOf(*curve(1).lines().front()))
            QCOMPARE(value, 0.0);
        QCOMPARE(chart()->upTitle(), title);
        QCOMPARE(chart()->acrossTitle(), QStringLiteral("Frequency (MHz)"));
        // A signed difference has its axis centred on 0 with a line drawn at that level. |ΔΓ| runs
        // from 0 to 2 instead: two reflections of magnitude at most 1 can lie no farther apart
        // than 2.
        if (measure == Measure::Difference) {
            QCOMPARE(chart()->visibleY().lo, -chart()->visibleY().hi);
            QCOMPARE(chart()->levelLines(), std::vector<double>{0.0});
        } else {
            QCOMPARE(chart()->visibleY().lo, 0.0);
            QCOMPARE(chart()->visibleY().hi, 2.0);
            QVERIFY(chart()->levelLines().empty());
        }
        QVERIFY(action(measure == Measure::Difference ? "showDifference" : "showReflectionDifference")->isChecked());

        // The same keys give the values back, as they were.
        press(Qt::Key_D, measure == Measure::Difference ? Qt::ControlModifier
                                                        : Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(views()->measure(), Measure::Value);
        QVERIFY(!action("showDifference")->isChecked());
        QVERIFY(!action("showReflectionDifference")->isChecked());
        QVERIFY(chart()->levelLines().empty());
        // Back at its values, the curve must no longer hold a reference to be compared with. The
        // window's own choice is kept apart from this pointer, in m_window->reference().
        QCOMPARE(curve(0).reference(), nullptr);
    }

    // Q needs a reactance, which the trims above lack: 100 + j50 ohm (Q 0.5)
    // against 50 + j50 (Q 1).
    void qualityFactorDifference()
    {
        // With z = (1 + Γ) / (1 - Γ), 0.4 + j0.2 gives 2 + j1 and 0.2 + j0.4 gives 1 + j1, which
        // times 50 ohm are the two impedances. Q is |X| / R, so the difference is 0.5 - 1 = -0.5.
        m_window->loadFiles({m_files->write(QStringLiteral("trim.s1p"), "# MHz S RI R 50\n7.0 0.4 0.2\n"),
                             m_files->write(QStringLiteral("before.s1p"), "# MHz S RI R 50\n7.0 0.2 0.4\n")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        useAsReference(1);
        views()->setView(View::QualityFactor);
        showDifference();
        QCOMPARE(chart()->upTitle(), QStringLiteral("\u0394Q"));
        QVERIFY2(sameValues(difference(), Values{-0.5}), qPrintable(listed(difference())));
    }

    // A log VSWR axis and a VSWR range held are of the values: a difference,
    // about 0, shows on a linear axis of its own, and the values come back
    // as they were held.
    void logAndHeldVswrAxisStayWithTheValues()
    {
        loadBoth();
        useAsReference(1);
        // A logarithmic scale and a held range of 1 to 3, both meant for VSWR values. A
        // logarithmic axis has no place for the 0 and the negative figures of a difference.
        app::AxesState axes;
        axes.logValue = true;
        axes.keep = true;
        axes.y = chart::Interval{1.0, 3.0};
        m_window->axes()->setState(axes);
        QCOMPARE(chart()->leftAxisScale(), chart::AxisScale::Log);
        showDifference();
        QCOMPARE(chart()->leftAxisScale(), chart::AxisScale::Linear);
        QVERIFY(!chart()->fixedFullViewY());
        QCOMPARE(chart()->visibleY().lo, -chart()->visibleY().hi);
        QVERIFY(!action("logVswr")->isEnabled());
        // The second press returns to the values. The log scale and the range 1 to 3 must come
        // back, so turning the difference on may not overwrite what was set.
        showDifference();
        QCOMPARE(chart()->leftAxisScale(), chart::AxisScale::Log);
        QCOMPARE(chart()->visibleY().lo, 1.0);
        QCOMPARE(chart()->visibleY().hi, 3.0);
    }

    void readoutNamesTheDifference_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<Measure>("measure");
        QTest::addColumn<QString>("quantity"); // the second line, the number left out
        // The # marks the place of the number, which the test fills in from the height of the
        // pointer.
        QTest::newRow("VSWR") << View::Vswr << Measure::Difference << "\u0394VSWR: #";
        // The readout says Returtap and Fase where the axis titles say Return loss and Phase, so
        // its texts cannot be taken from the titles.
        QTest::newRow("return loss") << View::ReturnLoss << Measure::Difference << "\u0394Returtap: # dB";
        QTest::newRow("R and X") << View::ResistanceAndReactance << Measure::Difference << "\u0394R, \u0394X: # \u03a9";
        QTest::newRow("phase") << View::Phase << Measure::Difference << "\u0394Fase: #\u00b0";
        QTest::newRow("|ΔΓ|") << View::Vswr << Measure::ReflectionDifference << "|\u0394\u0393|: #";
    }
    void readoutNamesTheDifference()
    {
        QFETCH(View, view);
        QFETCH(Measure, measure);
        QFETCH(QString, quantity);
        loadBoth();
        useAsReference(1);
        views()->setView(view);
        m_window->difference()->show(measure);
        chart()->repaint();
        const QPoint pointer = chart()->plotArea().center();
        testsupport::hoverTo(chart(), pointer);
        // The readout gives |ΔΓ| three decimals and the other quantities two; a change there has
        // to be followed here.
        const int decimals = measure == Measure::ReflectionDifference ? 3 : 2;
        // The number is the height of the pointer on the value axis, not a curve's value at that
        // frequency: YImageToGraph() turns the pixel back into axis units.
        const QString value = QString::number(chart()->YImageToGraph(pointer.y()), 'f', decimals);
        // The axis of a signed difference is centred on 0 and the pointer stands in the middle, so
        // the height can be a tiny negative number such as -0.003, which prints as -0.00. The
        // readout must say 0.00 then.
        const QString expected = quantity.replace(QLatin1Char('#'), value == QStringLiteral("-0.00") ? "0.00" : value);
        QVERIFY2(m_window->lblInfo->text().endsWith(QStringLiteral("\r\n") + expected),
                 qPrintable(m_window->lblInfo->text()));
    }

    void withoutAReferenceTheValuesStayWithAMessage()
    {
        loadBoth();
        // Set up before the key press, so that the message the press brings is caught and its text
        // kept.
        testsupport::ErrorDialogsAnswered answered;
        showDifference();
        QTRY_COMPARE(answered.texts().size(), 1);
        QVERIFY2(answered.texts().front().contains(QStringLiteral("Use as reference")),
                 qPrintable(answered.texts().front()));
        // A refused press changes nothing: the measure stays, and the action must not be left
        // checked.
        QCOMPARE(views()->measure(), Measure::Value);
        QVERIFY(!action("showDifference")->isChecked());
    }

    void removedReferenceTurnsTheDifferenceOff()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        const QColor trimColor = curve(0).color();
        testsupport::ErrorDialogsAnswered answered;
        QStringList seen;
        rightClickAndChoose(entry(1).label(), QStringLiteral("Remove"), seen);
        QTRY_COMPARE(answered.texts().size(), 1);
        QCOMPARE(answered.texts().front(), QStringLiteral("The reference \"before\" was removed: the difference "
                                                          "view is off."));
        QCOMPARE(views()->measure(), Measure::Value);
        QVERIFY(!action("showDifference")->isChecked());
        // Nothing else changes: the trim shows its VSWR, as it was.
        QCOMPARE(views()->view(), View::Vswr);
        QCOMPARE(curve(0).color(), trimColor);
        // All four points are back, 6.9 MHz with its own VSWR among them, and 7.1 MHz reads the
        // match's 1 instead of the difference's -0.857.
        QCOMPARE(ysOf(*chart()->Series(0)).size(), std::size_t(4));
        QVERIFY(same(chart()->Series(0)->YValue(2), 1.0));

        // The choice is of the file: back with Undo remove.
        press(Qt::Key_Z, Qt::ControlModifier);
        // Undo brings the curve back and, perhaps a little later, its role as reference. The
        // difference view stays off until it is asked for again.
        QCOMPARE(legend().count(), 2);
        QTRY_COMPARE(m_window->reference()->curve(), &curve(1));
        QVERIFY(entry(1).isReference());
        QCOMPARE(views()->measure(), Measure::Value);
    }

    void clearPlotEndsTheReferenceSilently()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        testsupport::ErrorDialogsAnswered answered;
        m_window->Button2->click();
        QTRY_COMPARE(views()->measure(), Measure::Value);
        // No message is expected, so there is no condition to wait for; 20 ms of event handling
        // give a late one time to show up.
        QTest::qWait(20);
        QVERIFY(answered.texts().isEmpty());
        // The choice itself is forgotten here, unlike after removing a single curve, where it
        // comes back with the file.
        QVERIFY(m_window->reference()->file().isEmpty());
        // The next load of the file is no reference.
        loadBoth();
        QTest::qWait(20);
        QCOMPARE(m_window->reference()->curve(), nullptr);
    }

    void reloadReadsTheReferenceAgain()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        QVERIFY(same(difference()[2], 1 - 13.0 / 7));
        // Measured again: the reference is a match at both points now.
        m_files->write(QStringLiteral("before.s1p"), "# MHz S RI R 50\n7.0 0 0\n7.2 0 0\n");
        press(Qt::Key_F5, Qt::NoModifier);
        QVERIFY(testsupport::waitForLoads(*m_window));
        chart()->repaint();
        // The curve is looked up again: the choice must point at the curve now in the legend,
        // whether or not the reload made a new one.
        QCOMPARE(m_window->reference()->curve(), &curve(1));
        // With the reference at VSWR 1 the figures are the trim's own less 1: 1.5, 1 and 3 become
        // 0.5, 0 and 2. 6.9 MHz stays a gap.
        QVERIFY2(sameValues(difference(), {none, 0.5, 0, 2}), qPrintable(listed(difference())));

        // Unreadable now: F5 keeps the old curve, the difference ends. (Written
        // over, not removed: Windows keeps a file the window read from going.)
        m_files->write(QStringLiteral("before.s1p"), "# MHz S RI R 50\n7.0 0 0\n7.2 no 0\n");
        testsupport::ErrorDialogsAnswered answered;
        press(Qt::Key_F5, Qt::NoModifier);
        QVERIFY(testsupport::waitForLoads(*m_window));
        // One F5 brings two messages, and the one about the difference view comes last, hence
        // back().
        QTRY_COMPARE(answered.texts().size(), 2);
        QVERIFY2(answered.texts().back().contains(QStringLiteral("could not be read: the difference view is off")),
                 qPrintable(answered.texts().back()));
        // The old curve stays and keeps its mark, but the values show again, so nothing is
        // compared with figures the file no longer gives.
        QCOMPARE(views()->measure(), Measure::Value);
        QCOMPARE(legend().count(), 2);
        QVERIFY(entry(1).isReference());
    }

    void referenceFollowsItsFeedline()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        const Values before = difference();
        app::CurveFeedline line;
        line.line.velocityFactor = 0.66;
        line.line.length = 10;
        line.line.loss1 = {10.0, 2.0};
        line.line.loss2 = {100.0, 7.0};
        line.name = QStringLiteral("Custom");
        line.lengthText = QStringLiteral("10");
        // Only the reference gets the line. The trim's data do not change, so a change in the
        // trim's difference must come from the reference being read through its line.
        curve(1).setFeedline(line);
        chart()->repaint();
        // The reference seen without its lossy line: another load to compare with.
        QVERIFY2(!same(difference()[3], before[3]), qPrintable(listed(difference())));
        // The line alters the reference's reflections, not its frequencies, so 6.9 MHz is still
        // outside its span.
        QVERIFY(std::isnan(difference()[0]));
        // Curve and reference are the same data behind the same line, so the difference stays 0; a
        // reference kept without its line would show here.
        for (double value : ysOf(*curve(1).lines().front()))
            QVERIFY(same(value, 0.0));
    }

    void newCurvesShowTheirDifferenceToo()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        // The trim's figures under another name, loaded with the difference already on: the third
        // curve must get the very differences of the first.
        m_window->loadFiles({m_files->write(QStringLiteral("again.s1p"), trimmed)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QVERIFY2(sameValues(ysOf(*curve(2).lines().front()), difference()), qPrintable(listed(difference())));
    }

    void keyFiguresStayTheVswrCurves()
    {
        loadBoth();
        // The key figures must come from the VSWR itself. Taken from the line drawn, the lowest
        // would be -0.857 while the difference shows.
        const rf::KeyFigures plain = curve(0).keyFigures();
        useAsReference(1);
        showDifference();
        const rf::KeyFigures shown = curve(0).keyFigures();
        // Both are optional and dereferenced below, so they must be filled first.
        QVERIFY(plain.lowest && shown.lowest);
        QCOMPARE(shown.lowest->vswr, plain.lowest->vswr);
        QCOMPARE(shown.lowest->frequency, 7.1);
    }

    void smithChartDrawsTheReferenceThicker()
    {
        loadBoth();
        useAsReference(1);
        // The plain width is the measure for the checks below: twice that for the reference on the
        // Smith chart, unchanged for the other curve.
        const int width = curve(1).lines().front()->LinePen.width();
        views()->setView(View::Smith);
        showDifference();
        QCOMPARE(chart()->kind(), chart::ChartKind::Smith);
        QCOMPARE(curve(1).lines().front()->LinePen.width(), 2 * width);
        QCOMPARE(curve(0).lines().front()->LinePen.width(), width);
        // The points themselves, not their differences.
        QVERIFY(same(chart()->Series(0)->XValue(3), 0.5));
        // Leaving the Smith chart, or the difference, gives the pen back.
        views()->setView(View::Vswr);
        QCOMPARE(curve(1).lines().front()->LinePen.width(), width);
        // Coming back doubles the plain width afresh, so going to and fro must not build up to
        // four times.
        views()->setView(View::Smith);
        QCOMPARE(curve(1).lines().front()->LinePen.width(), 2 * width);
        // The difference goes off while the Smith chart still shows, the other way to get the
        // plain pen back.
        showDifference();
        QCOMPARE(curve(1).lines().front()->LinePen.width(), width);
    }

    void markerTableHasTheDifferences()
    {
        loadBoth();
        // Rows go by marker in the order added, then by curve: 0 and 1 are 7.1 MHz, 2 and 3 are
        // 6.95 MHz although it is lower, with the trim first in each pair.
        m_window->markers()->markers().add(7.1);
        m_window->markers()->markers().add(6.95);
        app::TableWindow& table = *m_window->markers()->table();
        QTRY_VERIFY(table.isVisible());
        // Eight columns without a reference. The five differences go in before the last one, Best,
        // and make thirteen.
        QTRY_COMPARE(table.table()->columnCount(), 8);
        useAsReference(1);
        QTRY_COMPARE(table.table()->columnCount(), 13);
        QCOMPARE(table.content().headers.mid(7),
                 QStringList({"\u0394VSWR", "\u0394RL (dB)", "\u0394R (ohm)", "\u0394X (ohm)", "|\u0394\u0393|", "Best"}));
        // At 7.1 MHz the match against the reference's 0.3 read between its
        // points; the match has no return loss to compare.
        QCOMPARE(tableRow(table, 0).mid(1, 11), QStringList({"trimmed.s1p", "7.100", "1.00", "-", "50.00", "0.00",
                                                             "-0.86", "-", "-42.86", "0.00", "0.300"}));
        QCOMPARE(tableRow(table, 1).mid(7, 5), QStringList({"0.00", "0.00", "0.00", "0.00", "0.000"}));
        // At 6.95 the reference does not reach, nor does it read itself there.
        QCOMPARE(tableRow(table, 2).mid(7, 5), QStringList({"-", "-", "-", "-", "-"}));
        // From the VSWR column on there are only dashes: a marker outside a curve's span gets
        // nothing, not the value of the nearest point.
        QCOMPARE(tableRow(table, 3).mid(3, 9), QStringList({"-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    }

    void bandTableHasTheDifferences()
    {
        loadBoth();
        m_window->bandTable()->showTable();
        app::TableWindow& table = *m_window->bandTable()->table();
        QTRY_VERIFY(table.isVisible());
        useAsReference(1);
        QTRY_COMPARE(table.table()->columnCount(), 10);
        QCOMPARE(table.content().headers.mid(5, 3),
                 QStringList({"\u0394VSWR lowest", "\u0394 share under threshold (%)", "Best"}));
        // 40 m, 7.0 ... 7.2: the trim's lowest 1 at 7.1, under 2:1 up to 7.15;
        // the reference's 1.5 at 7.0, under 2:1 up to 7.12.
        QCOMPARE(tableRow(table, 0).mid(0, 8),
                 QStringList({"40 m", "trimmed.s1p", "1.00", "7.100", "75.0", "-0.50", "15.0", "best"}));
        // The 2:1 crossing lies on a straight line between VSWR values: 1.5 rises to 2.333 over
        // 0.2 MHz and reaches 2 after 0.6 of the way, so 60.0. The trim goes from 1 to 3 and
        // reaches it halfway, at 7.15, hence 75.0 and the difference of 15.0.
        QCOMPARE(tableRow(table, 1).mid(1, 6), QStringList({"before.s1p", "1.50", "7.000", "60.0", "0.00", "0.0"}));
    }

    void referenceAtAnotherResistanceIsTakenAgainstTheCurves()
    {
        // A 75-ohm load measured against 75 ohms: against the trim's 50 it
        // reads 0.2, VSWR 1.5, all through the 40 m band.
        m_window->loadFiles({m_files->write(QStringLiteral("trimmed.s1p"), trimmed),
                             m_files->write(QStringLiteral("dummy.s1p"), "# MHz S RI R 75\n7.0 0 0\n7.2 0 0\n")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        m_window->bandTable()->showTable();
        app::TableWindow& bands = *m_window->bandTable()->table();
        m_window->markers()->markers().add(7.1);
        app::TableWindow& markers = *m_window->markers()->table();
        // The tables were opened before the choice, so they have to add their columns when it
        // changes; the two waits are for that.
        useAsReference(1);
        QTRY_COMPARE(bands.table()->columnCount(), 10);
        QTRY_COMPARE(markers.table()->columnCount(), 13);
        // The trim: lowest 1 against 1.5, under 2:1 for 75 % of the band against all of it.
        QCOMPARE(tableRow(bands, 0).mid(5, 2), QStringList({"-0.50", "-25.0"}));
        // The reference against itself, at its own 75 ohms.
        QCOMPARE(tableRow(bands, 1).mid(2, 5), QStringList({"1.00", "7.000", "100.0", "0.00", "0.0"}));
        // At 7.1 MHz the trim is 50 ohm against 75, so R differs by -25 and the VSWR by 1 - 1.5;
        // the reflections, both against 50 ohm, differ by 0.2.
        QCOMPARE(tableRow(markers, 0).mid(7, 5), QStringList({"-0.50", "-", "-25.00", "0.00", "0.200"}));
        // A dash for the return loss even against itself: at its own 75 ohms the reference is a
        // match, and a match has none.
        QCOMPARE(tableRow(markers, 1).mid(7, 5), QStringList({"0.00", "-", "0.00", "0.00", "0.000"}));
        showDifference();
        QVERIFY2(sameValues(difference(), {none, 0, -0.5, 3 - 1.5}), qPrintable(listed(difference())));
    }

    void curvesCsvHasTheDifferencesLast()
    {
        loadBoth();
        useAsReference(1);
        const QList<QByteArray> lines =
            app::csvText({&curve(0), &curve(1)}, m_window->reference()->curve()).split('\n');
        // The columns without a reference, then the differences.
        const QByteArray plain = app::csvText({&curve(0), &curve(1)}).split('\n').front().chopped(1);
        QVERIFY(plain.endsWith("\"Reflected power (%)\""));
        QCOMPARE(lines[0], plain + ",\"\xCE\x94VSWR\",\"\xCE\x94RL (dB)\",\"\xCE\x94R (ohm)\",\"\xCE\x94X (ohm)\","
                                   "\"|\xCE\x94\xCE\x93|\"\r");
        // n commas separate n + 1 columns counted from 0, so the first difference is column n + 1.
        // This holds while no plain header has a comma in its name.
        const int first = int(plain.count(',')) + 1;
        // trimmed() takes the \r away. Commas are not blanks, so empty cells at the end of a line
        // survive the split.
        const auto cells = [&lines](int line) { return lines[line].trimmed().split(','); };
        // 6.9 MHz: outside the reference, every difference empty.
        QCOMPARE(cells(1).mid(first), QList<QByteArray>({"", "", "", "", ""}));
        const QList<QByteArray> between = cells(3);
        QCOMPARE(between[1], QByteArray("7.1"));
        QVERIFY(same(between[first].toDouble(), 1 - 13.0 / 7));
        QCOMPARE(between[first + 1], QByteArray());
        QVERIFY(same(between[first + 2].toDouble(), 50 - 50 * 1.3 / 0.7));
        QCOMPARE(between[first + 3], QByteArray("0"));
        QVERIFY(same(between[first + 4].toDouble(), 0.3));
        QCOMPARE(cells(5).mid(first), QList<QByteArray>({"0", "0", "0", "0", "0"}));
        // Without a reference, the columns as they always were.
        QVERIFY(!app::csvText({&curve(0)}).contains("\xCE\x94"));
    }

    void sessionKeepsTheReferenceAndWhatShows()
    {
        loadBoth();
        useAsReference(1);
        views()->setView(View::ReturnLoss);
        m_window->difference()->show(Measure::Difference);
        // A value range that is not symmetric about 0, so it cannot be mistaken for a difference's
        // full view when it is checked after reopening.
        chart()->zoomTo({7.05, 7.15}, {-1, 0.5});
        const QString file = m_files->path(QStringLiteral("trim.vswr"));
        app::saveSessionFile(session(), file, {});

        // The plot is cleared first, so what is found afterwards must come from the session file.
        m_window->Button2->click();
        QTRY_COMPARE(views()->measure(), Measure::Value);
        m_window->openSession(file);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(legend().count(), 2);
        QCOMPARE(m_window->reference()->curve(), &curve(1));
        QVERIFY(entry(1).isReference());
        QCOMPARE(views()->view(), View::ReturnLoss);
        QCOMPARE(views()->measure(), Measure::Difference);
        QVERIFY(action("showDifference")->isChecked());
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleY().lo, -1.0);
        QCOMPARE(chart()->visibleY().hi, 0.5);
        // 20 log10(0.4 / 0.5) is -1.938 dB at 7.2 MHz, outside the zoomed part but still a point
        // of the line.
        QVERIFY(same(difference()[3], 20 * std::log10(0.4 / 0.5)));
    }

    void sessionWithoutItsReferenceShowsTheValues()
    {
        loadBoth();
        useAsReference(1);
        showDifference();
        const QString file = m_files->path(QStringLiteral("trim.vswr"));
        app::saveSessionFile(session(), file, {});
        // Spoilt after saving, so the session still asks for a reference and a difference it can
        // no longer have.
        m_files->write(QStringLiteral("before.s1p"), "# MHz S RI R 50\n7.0 0 0\n7.2 no 0\n");
        testsupport::ErrorDialogsAnswered answered;
        m_window->openSession(file);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(answered.texts().size(), 2);
        QCOMPARE(answered.texts().back(), QStringLiteral("The reference \"before.s1p\" could not be read: the "
                                                         "difference view is off."));
        // The points before the bad line show, as when the file is loaded
        // alone, but it is no reference.
        QCOMPARE(legend().count(), 2);
        QCOMPARE(m_window->reference()->curve(), nullptr);
        QVERIFY(!entry(1).isReference());
        QCOMPARE(views()->measure(), Measure::Value);
        QVERIFY(same(chart()->Series(0)->YValue(2), 1.0));
    }

    // Along the lines there is no difference to show: the time-domain view
    // shows itself, and the difference comes back over frequency.
    void timeDomainShowsItselfWhateverIsCompared()
    {
        loadBoth();
        useAsReference(1);
        press(Qt::Key_7, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->timeDomain()->isWorking(), 20000);
        const std::size_t along = chart()->Series(0)->Count();
        // More points than the file's four show that this is the time-domain line and not the one
        // over frequency still standing.
        QVERIFY(along > 4);
        // |ΔΓ| first, the plain difference second: the view stays as it is while the measure is
        // noted, so Difference is in force at the end. The casts give both entries one type, which
        // the braced list needs.
        for (const Qt::KeyboardModifiers keys :
             {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            press(Qt::Key_D, keys);
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->timeDomain()->isWorking(), 20000);
            chart()->repaint();
            QCOMPARE(views()->view(), View::TimeDomain);
            QCOMPARE(curve(0).quantity(), app::Quantity::TimeDomain);
            QCOMPARE(chart()->Series(0)->Count(), along);
            QVERIFY(chart()->levelLines().empty());
        }
        QCOMPARE(views()->measure(), Measure::Difference);
        // Ctrl+1 goes to VSWR, where the measure noted above takes effect without another Ctrl+D.
        press(Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(chart()->upTitle(), QStringLiteral("\u0394VSWR"));
        QVERIFY2(sameValues(difference(), {none, 0, 1 - 13.0 / 7, 3 - 7.0 / 3}), qPrintable(listed(difference())));
    }

    void frequencyZoomIsKeptWhenTheDifferenceComes()
    {
        loadBoth();
        useAsReference(1);
        // The value range of 1 to 3 belongs to VSWR and is not checked afterwards; the frequency
        // range must survive.
        chart()->zoomTo({7.05, 7.15}, {1, 3});
        showDifference();
        QVERIFY(chart()->isZoomed());
        QCOMPARE(chart()->visibleX().lo, 7.05);
        QCOMPARE(chart()->visibleX().hi, 7.15);
    }
};

// Supplies a main() with the QApplication that widgets need. The .moc include follows because the
// Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestReference)
#include "tst_reference.moc"
