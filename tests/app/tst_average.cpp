/*
 * Drives the main window through its chart menu, legend, keyboard and session calls to check a
 * curve averaged from the visible ones. Most tests load two small sweeps written to files, choose
 * the average from the chart's menu, and then compare its points with means worked out by hand.
 * Legend places carry the meaning throughout: 0 is the first sweep, 1 the second and 2 the
 * average, so the load order matters and a test has to start with an empty legend. The
 * table-driven test alone needs no window, as it builds the average's recipe straight from session
 * fields.
 */
#include "app_test_support.h"

#include "app/average/touchstone_save.h"
#include "app/bands/band_plan_choice.h"
#include "app/common/checked_write.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/derived/recipe_kinds.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/menus/chart_menu.h"
#include "app/reference/reference_choice.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_state.h"
#include "app/tables/band_table_control.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "touchstone/number_format.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <complex>
#include <vector>

using testsupport::rightClickAndChoose;

namespace {

using Points = touchstone::SweepPoints;

// The first sweep's frequencies are the average's. The second reaches 6.9 to
// 7.15 MHz, read at 7.0 between its points (0.05 - 0.05j) and at 7.1 on
// one; at 7.2 it does not reach, so the average leaves that point out.
const QByteArray first = "# MHz S RI R 50\n"
                         "7.0 0.2 0\n"
                         "7.1 0.3 0.1\n"
                         "7.2 0.5 0\n";
const QByteArray second = "# MHz S RI R 50\n"
                          "6.9 0 0\n"
                          "7.1 0.1 -0.1\n"
                          "7.15 0.2 0\n";
const Points averageOfBoth = {{7.0, {0.125, -0.025}}, {7.1, {0.2, 0.0}}};

// Compares in order, point by point. The distance between two gammas is the magnitude of their
// complex difference, so one limit covers both the real and the imaginary part.
bool samePoints(const Points& points, const Points& expected)
{
    // This has to come before the loop, which indexes expected by the size of points.
    if (points.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Means and interpolated values carry rounding errors, so exact equality would be too
        // strict.
        if (std::abs(points[i].frequency - expected[i].frequency) > 1e-12 ||
            std::abs(points[i].gamma - expected[i].gamma) > 1e-12)
            return false;
    }
    return true;
}

} // namespace

// "Average of visible curves": a curve made from the visible curves, their
// mean at the first one's frequencies, that follows them, is kept in
// sessions and can be saved as a Touchstone file.
class TestAverage : public testsupport::WindowTest {
    Q_OBJECT
private:
    app::LegendPanel& legend() const { return *m_window->legend(); }
    app::LegendEntry& entry(int index) const { return *legend().entry(index); }
    app::Curve& curve(int index) const { return *entry(index).curve(); }
    QAction* averageAction() const { return m_window->findChild<QAction*>(QStringLiteral("averageOfVisibleCurves")); }
    // Gives the legend its places 0 and 1. The curves take the names first and second from their
    // files, and the tests look for those names in the average's texts.
    void loadBoth()
    {
        m_window->loadFiles({m_files->write(QStringLiteral("first.s1p"), first),
                             m_files->write(QStringLiteral("second.s1p"), second)});
        QVERIFY(testsupport::waitForLoads(*m_window));
    }
    // Needs exactly two curves loaded beforehand, since it waits for the legend to reach three.
    // The wait polls, so the average need not be there as soon as the menu choice returns.
    void average()
    {
        QStringList seen;
        rightClickAndChoose(m_window->Chart1, QStringList{QStringLiteral("Average of visible curves")}, seen);
        QTRY_COMPARE(legend().count(), 3);
    }
    // The window has to be active before the key is sent, or its shortcuts may not fire. F5 reads
    // files again, so the helper returns only after the loads are done, and callers can compare
    // points at once.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }

private slots:
    void averagesTheVisibleCurvesWhereAllReach()
    {
        loadBoth();
        average();
        QCOMPARE(entry(2).name(), QStringLiteral("Average of 2"));
        QVERIFY2(samePoints(curve(2).sweep().points, averageOfBoth), "the mean at the first curve's frequencies");
        QCOMPARE(curve(2).sweep().facts.referenceResistance, 50.0);
        // The legend's figures name the curves averaged, while the entry's own name gives only
        // their number.
        QVERIFY(legend().figuresText(&entry(2)).contains(QStringLiteral("Average of 2: first, second")));

        // A hidden curve is no part of the next one; one curve is no average.
        legend().toggle(&entry(1));
        // The average is itself a curve in the legend, so it is hidden too. That leaves the first
        // sweep as the one visible curve.
        legend().toggle(&entry(2));
        // The action's state is read while the menu is open, and the menu is closed afterwards so
        // that no popup outlives the test.
        m_window->chartMenu()->showAt(m_window->Chart1->rect().center());
        QVERIFY(!averageAction()->isEnabled());
        m_window->chartMenu()->menu()->close();
    }

    void followsItsCurvesAndGoesWithThem()
    {
        loadBoth();
        average();
        // Measured again: the second matches at every point.
        m_files->write(QStringLiteral("second.s1p"), "# MHz S RI R 50\n6.9 0 0\n7.3 0 0\n");
        press(Qt::Key_F5);
        // The second sweep is now 0 from 6.9 to 7.3, so each mean is half the first curve's value,
        // such as (0.3 + 0.1j) / 2 = 0.15 + 0.05j. It also reaches 7.2 now, so the point left out
        // before appears with 0.5 / 2 = 0.25.
        QVERIFY(samePoints(curve(2).sweep().points, {{7.0, {0.1, 0.0}}, {7.1, {0.15, 0.05}}, {7.2, {0.25, 0.0}}}));

        // Removing one source takes the average with it, so the count falls from three to one. A
        // single undo has to bring both back, in their old places.
        legend().remove(&entry(1));
        QCOMPARE(legend().count(), 1);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(legend().count(), 3);
        QCOMPARE(entry(2).name(), QStringLiteral("Average of 2"));
    }

    void anAverageAsReferenceComesBackWithItsCurves()
    {
        loadBoth();
        average();
        m_window->reference()->choose(curve(2));
        testsupport::ErrorDialogsAnswered answered;
        // Its source's removal takes the average, and the reference, along.
        legend().remove(&entry(0));
        QTRY_COMPARE(m_window->reference()->curve(), nullptr);
        press(Qt::Key_Z, Qt::ControlModifier);
        // Compared by address with the curve now in place 2, so the reference must be the restored
        // average itself and not merely a curve with equal points.
        QTRY_COMPARE(m_window->reference()->curve(), &curve(2));
        QVERIFY(entry(2).isReference());
        QVERIFY(!entry(0).isReference() && !entry(1).isReference());
    }

    // The sweeps cover 7.0 to 7.2 and 14.0 to 14.3 MHz, so no frequency of the first lies within
    // the second. The choice must end in one error message, with the legend still at two curves.
    void curvesThatShareNoFrequencyAddNothing()
    {
        m_window->loadFiles({m_files->write(QStringLiteral("first.s1p"), first),
                             m_files->write(QStringLiteral("far.s1p"), "# MHz S RI R 50\n14.0 0.1 0\n14.3 0.2 0\n")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        // Has to exist before the menu choice, as it collects the text of the error that the
        // choice raises.
        testsupport::ErrorDialogsAnswered answered;
        QStringList seen;
        rightClickAndChoose(m_window->Chart1, QStringList{QStringLiteral("Average of visible curves")}, seen);
        QTRY_COMPARE(answered.texts().size(), 1);
        QVERIFY2(answered.texts().front().contains(QStringLiteral("share no frequency")),
                 qPrintable(answered.texts().front()));
        QCOMPARE(legend().count(), 2);
    }

    void sessionKeepsTheAverageAsTheCurvesItAverages()
    {
        loadBoth();
        average();
        m_window->reference()->choose(curve(2));
        const QString file = m_files->path(QStringLiteral("averaged.vswr"));
        app::saveSessionFile(m_window->currentSession(), file, {});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
        const QJsonObject made = root.value("curves").toArray().at(2).toObject().value("made").toObject();
        QCOMPARE(made.value("kind").toString(), QStringLiteral("average"));
        // Sources are stored as places in the session's curves array, and the reference below is
        // stored in the same way. Reordering that array would therefore change what both point to.
        QCOMPARE(made.value("from").toArray(), QJsonArray({0, 1}));
        QCOMPARE(root.value("reference"), QJsonValue(2));

        m_window->Button2->click();
        m_window->openSession(file);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(legend().count(), 3);
        QCOMPARE(entry(2).name(), QStringLiteral("Average of 2"));
        // The reopened average must have the same points as before saving, and the reference must
        // again be the curve in place 2.
        QVERIFY(samePoints(curve(2).sweep().points, averageOfBoth));
        QCOMPARE(m_window->reference()->curve(), &curve(2));
    }

    void savedAsTouchstoneReadsBackTheSame()
    {
        loadBoth();
        average();
        const QString file = m_files->path(QStringLiteral("average.s1p"));
        app::saveTouchstone(curve(2), file, app::sourceFiles(*m_window->Chart1));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("! Average of 2: first, second"));
        // The file is written in Hz although both sources are in MHz, so reading it back also
        // checks the scaling: 7000000 Hz must return as 7.0.
        QCOMPARE(lines[1], QByteArray("# Hz S RI R 50"));
        touchstone::TextLines text;
        touchstone::readTextFile(file.toStdString(), text);
        touchstone::Sweep back;
        touchstone::readSweep(text, touchstone::NumberFormat(), 1, back);
        QCOMPARE(back.points.size(), curve(2).sweep().points.size());
        for (std::size_t i = 0; i < back.points.size(); ++i) {
            QCOMPARE(back.points[i].frequency, curve(2).sweep().points[i].frequency);
            // Unlike samePoints this allows no 1e-12 margin, so the written text has to carry
            // enough digits to give the same gamma back.
            QCOMPARE(back.points[i].gamma, curve(2).sweep().points[i].gamma);
        }
        // Never over a file a curve was read from.
        QVERIFY_THROWS_EXCEPTION(app::SaveError, app::saveTouchstone(curve(2), m_files->path(QStringLiteral("first.s1p")),
                                                                    app::sourceFiles(*m_window->Chart1)));
        // The refusal must come before the file is opened for writing, as that could already have
        // emptied it.
        QCOMPARE(QFile(m_files->path(QStringLiteral("first.s1p"))).size(), qint64(first.size()));
    }

    // The count must be a JSON number, whole and at least 2. The rows marked false each break one
    // part of that: too small, not whole, not a number, or absent.
    void sessionFieldsOfAnAverage_data()
    {
        QTest::addColumn<QJsonValue>("count");
        QTest::addColumn<bool>("read");
        QTest::newRow("two") << QJsonValue(2) << true;
        QTest::newRow("twelve") << QJsonValue(12) << true;
        QTest::newRow("one") << QJsonValue(1) << false;
        QTest::newRow("a half") << QJsonValue(2.5) << false;
        QTest::newRow("as text") << QJsonValue("2") << false;
        QTest::newRow("left out") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void sessionFieldsOfAnAverage()
    {
        QFETCH(QJsonValue, count);
        QFETCH(bool, read);
        QJsonObject fields;
        // For the "left out" row the key is not inserted at all, so the recipe is given an empty
        // object.
        if (!count.isUndefined())
            fields.insert("count", count);
        if (read) {
            const auto recipe = app::recipeFromFields(QStringLiteral("average"), fields);
            QCOMPARE(recipe->sourceCount(), std::size_t(count.toInt()));
            // The recipe must give back the very fields it was read from, so a session saved again
            // keeps the same count.
            QCOMPARE(recipe->fields(), fields);
        } else {
            try {
                app::recipeFromFields(QStringLiteral("average"), fields);
                // Reached only when no exception was thrown, which means that a bad count was
                // accepted.
                QFAIL("read");
            } catch (const app::DerivedError& error) {
                QCOMPARE(QString::fromStdString(error.what()),
                         QStringLiteral("\"count\" must be the number of curves averaged, 2 or more"));
            }
        }
    }

    // Both entries get the same choice, Hide, and the texts gathered from each menu are what is
    // compared. Entry 0 was read from a file and must not offer the save, while entry 2, the
    // average, must.
    void onlyCurvesMadeFromOthersOfferTouchstone()
    {
        loadBoth();
        average();
        QStringList seen;
        rightClickAndChoose(entry(0).label(), QStringLiteral("Hide"), seen);
        QVERIFY(!seen.contains(QStringLiteral("Save as Touchstone...")));
        seen.clear();
        rightClickAndChoose(entry(2).label(), QStringLiteral("Hide"), seen);
        QVERIFY(seen.contains(QStringLiteral("Save as Touchstone...")));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included here, after the class.
QTEST_MAIN(TestAverage)
#include "tst_average.moc"
