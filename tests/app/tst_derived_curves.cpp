/*
 * Checks curves computed from other curves, here a load seen through a matching network. Source
 * files are loaded, a recipe and its source curves are handed to the window's derived curves, and
 * the result is compared with the same calculation done directly by rf::matchedSweep. Reloading,
 * feedlines, labels, removal, undo and sessions are then applied to the source or the made curve
 * to see that the link between them holds. A made curve joins the end of the legend, so tests
 * reach it by its place after the loaded files.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/csv/csv_text.h"
#include "app/curves/curve.h"
#include "app/curves/curve_feedline.h"
#include "app/derived/derived_curve.h"
#include "app/derived/derived_curves.h"
#include "app/derived/matched_curve_recipe.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_json.h"
#include "app/sessions/session_state.h"
#include "app/bands/band_plan_choice.h"
#include "app/markers/marker_control.h"
#include "app/tables/band_table_control.h"
#include "app/views/view_switch.h"
#include "app/feedline/feedline_commands.h"
#include "app/startup/command_line.h"
#include "app/startup/export_command.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/matched_sweep.h"

#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Four points with different reflections, so that a calculation taking the wrong point gives a
// different number.
const QByteArray dipoleSweep = "# MHz S RI R 50\n"
                               "6.9 0.3 -0.4\n"
                               "7.0 0.1 -0.3\n"
                               "7.1 -0.1 -0.2\n"
                               "7.2 -0.3 0.1\n";
// The dipole after trimming: another load at each point.
const QByteArray trimmedSweep = "# MHz S RI R 50\n"
                                "6.9 0.2 -0.1\n"
                                "7.0 0.05 0.2\n"
                                "7.1 -0.2 0.3\n"
                                "7.2 -0.4 0.2\n";

const rf::LNetwork network{rf::MatchOrder::ShuntFirst, {rf::ElementKind::Capacitor, 3.3e-10},
                           rf::MatchElement{rf::ElementKind::Inductor, 1.2e-6}};

// The network is designed for 7.1 MHz, a frequency of both sweeps. Without a coil Q the parts
// count as lossless; with one, the name and the calculated points change.
std::shared_ptr<const app::DerivedRecipe> matchRecipe(std::optional<double> coilQ = std::nullopt)
{
    return std::make_shared<app::MatchedCurveRecipe>(network, 7.1, rf::PartQuality{coilQ, std::nullopt});
}

QByteArray readAll(const QString& fileName)
{
    // A file that cannot be opened reads as empty. Parsed as JSON it has no "format", which then
    // compares as 0 and fails the check.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tool tip's text is HTML. Passing it through a document leaves the words as the user sees
// them, one line per paragraph.
QString plainToolTip()
{
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

} // namespace

// Curves made from other curves, as every kind has them (the matched curve
// stands for them all here): they follow their sources, go and come back
// with them, and are kept in sessions.
class TestDerivedCurves : public testsupport::WindowTest {
    Q_OBJECT
private:
    app::LegendPanel& legend() const { return *m_window->legend(); }
    app::LegendEntry& entry(int index) const { return *legend().entry(index); }
    app::Curve& curve(int index) const { return *entry(index).curve(); }
    // Names come in legend order, so comparing the lists checks order, number and naming at once.
    QStringList names() const
    {
        QStringList shown;
        for (int i = 0; i < legend().count(); ++i)
            shown << entry(i).name();
        return shown;
    }
    // Loading finishes later than the call, so it is waited for here; otherwise entry() could ask
    // for a curve that is not there yet.
    void load(const QStringList& files)
    {
        m_window->loadFiles(files);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }
    app::Curve& made(int source, std::optional<double> coilQ = std::nullopt)
    {
        // The new curve belongs to the window, and the caller gets a reference that lasts as long
        // as the curve is not removed.
        return m_window->derivedCurves()->add(matchRecipe(coilQ), {&curve(source)});
    }
    // The made curve shows its source's load through the network, point by point.
    void verifyMatched(const app::Curve& matched, const app::Curve& source)
    {
        // Starts from the source's load reflection, not its raw sweep, so a feedline taken off the
        // source counts. It uses the lossless network, so it does not suit curves made with a coil
        // Q.
        const touchstone::SweepPoints expected =
            rf::matchedSweep(source.loadReflection().points, 50.0, network);
        // The counts are compared first, since the loop indexes both lists up to the expected
        // size. A mismatch returns from this helper before any point is touched.
        QCOMPARE(matched.sweep().points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(matched.sweep().points[i].gamma, expected[i].gamma);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Shortcuts need an active window. The wait at the end covers F5, which reads files again,
        // and is used after an undo as well.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), key, modifiers);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }

private slots:
    // F5 reads the source again and the made curve follows; so it does a
    // feedline, a new label of its source, and the user's label of its own.
    void followsItsSource()
    {
        load({m_files->write("dipole.s1p", dipoleSweep)});
        app::Curve& matched = made(0);
        // Without a label of its own, the curve is named after its source and the parts, starting
        // with the one at the load.
        QCOMPARE(names(), QStringList({"dipole", "dipole + 330 pF / 1.2 \u00b5H"}));
        verifyMatched(matched, curve(0));

        m_files->write("dipole.s1p", trimmedSweep);
        press(Qt::Key_F5);
        // Shows that the source itself has changed. Without this, a reload that did nothing would
        // leave both curves old and the comparison below would still pass.
        QCOMPARE(curve(0).sweep().points[0].gamma, std::complex<double>(0.2, -0.1));
        verifyMatched(matched, curve(0));

        // With Remove, the line is taken out of the measurement, which the name shows as -10 m.
        const rf::Feedline line{50.0, 0.66, 10.0, {10.0, 2.0}, {100.0, 6.9}, rf::LineDirection::Remove};
        curve(0).setFeedline(app::CurveFeedline{line, "RG-213/U", "10", false});
        verifyMatched(matched, curve(0));
        QCOMPARE(matched.legendName(), QStringLiteral("dipole (-10 m RG-213/U) + 330 pF / 1.2 \u00b5H"));

        // The label replaces the source's file name but not its feedline, and the made curve's
        // name is put together again from both.
        legend().setLabel(&entry(0), QStringLiteral("North"));
        QCOMPARE(entry(1).name(), QStringLiteral("North (-10 m RG-213/U) + 330 pF / 1.2 \u00b5H"));
        // A label of its own stops the name from following the source; an empty one gives the
        // automatic name back.
        legend().setLabel(&entry(1), QStringLiteral("Tuned"));
        QCOMPARE(entry(1).name(), QStringLiteral("Tuned"));
        legend().setLabel(&entry(1), QString());
        QCOMPARE(entry(1).name(), QStringLiteral("North (-10 m RG-213/U) + 330 pF / 1.2 \u00b5H"));

        // A source that fails to read again keeps its curve, and so does
        // the one made from it. (Written over, not removed: Windows keeps a
        // file the window read last from going.)
        m_files->write("dipole.s1p", "# MHz S RI R 50\n7.0 0.1 -0.3\n7.1 0.2 no\n");
        // A copy taken before the reload, since the curve's own points are what the reload might
        // change.
        const touchstone::SweepPoints before = matched.sweep().points;
        // Must exist before F5 is pressed, as it answers the error dialog that would otherwise
        // hold up the test.
        testsupport::ErrorDialogsAnswered answered;
        press(Qt::Key_F5);
        // "no" is not a number, so the source fails to read. The single message is for that file;
        // the made curve adds none of its own.
        QCOMPARE(answered.texts().size(), 1);
        QCOMPARE(matched.sweep().points.size(), before.size());
        // The broken file has a row at 7.1 as well, so a partly applied reload would show in this
        // point or in the count.
        QCOMPARE(matched.sweep().points[2].gamma, before[2].gamma);
    }

    // Removing a source takes what is made from it along, however deep, and
    // one undo brings all of it back in place; a made curve goes alone.
    void goesAndComesBackWithItsSource()
    {
        load({m_files->write("a.s1p", dipoleSweep), m_files->write("b.s1p", trimmedSweep)});
        made(0);
        // Made from a made curve. The legend is now a, b, the match of a, the match of that match,
        // and last the match of b.
        m_window->derivedCurves()->add(matchRecipe(), {&curve(2)});
        made(1);
        const QStringList all = names();
        QCOMPARE(all.size(), 5);
        const QColor colorOfMade = curve(2).color();

        legend().remove(&entry(0));
        // Places 0, 2 and 3 went together: a, its match and the match of the match. b and its own
        // match stay.
        QCOMPARE(names(), QStringList({all[1], all[4]}));
        // The chart has to lose the same curves as the legend, or lines without an entry would
        // remain drawn.
        QCOMPARE(m_window->Chart1->SeriesCount(), 2);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(names(), all);
        QCOMPARE(curve(2).color(), colorOfMade);
        // Still made from the curve that came back with it.
        m_files->write("a.s1p", trimmedSweep);
        press(Qt::Key_F5);
        // Names and colours could come back on a curve that no longer follows anything. New data
        // in the source shows that the link is back too.
        verifyMatched(curve(2), curve(0));

        // Removing the made curve takes the one made from it along, but not its source a.
        legend().remove(&entry(2));
        QCOMPARE(names(), QStringList({all[0], all[1], all[4]}));
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(names(), all);
    }

    // A session keeps a made curve as its kind, its sources' places and its
    // recipe, with its label, colour and visibility; a session without one
    // stays in the format older versions read.
    void sessionKeepsMadeCurves()
    {
        load({m_files->write("dipole.s1p", dipoleSweep), m_files->write("other.s1p", trimmedSweep)});
        // Made from the second file, so a stored place of 1 cannot be mistaken for a default of 0.
        made(1, 150.0);
        legend().setLabel(&entry(2), QStringLiteral("Other tuned"));
        legend().setColor(&entry(2), QColor("#123456"));
        // Hides the curve, so that its visibility differs from that of a newly made one.
        legend().toggle(&entry(2));
        const QString sessionFile = m_files->path("made.vswr");
        app::saveSessionFile(m_window->currentSession(), sessionFile, {});
        const QJsonObject root = QJsonDocument::fromJson(readAll(sessionFile)).object();
        QCOMPARE(root.value("format").toInt(), 2);
        const QJsonObject saved = root.value("curves").toArray()[2].toObject();
        // A made curve has no file to read again; what it is made from stands under "made"
        // instead.
        QVERIFY(!saved.contains("file"));
        const QJsonObject madeJson = saved.value("made").toObject();
        QCOMPARE(madeJson.value("kind").toString(), QStringLiteral("match"));
        // Sources are places in the session's list, counted from 0, so 1 is other.s1p.
        QCOMPARE(madeJson.value("from").toArray(), QJsonArray({1}));
        QCOMPARE(madeJson.value("frequency").toDouble(), 7.1);
        QCOMPARE(madeJson.value("coilQ").toDouble(), 150.0);

        // Empties the legend, so that what is found after loading can come from the session file
        // alone.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(legend().count(), 0);
        load({sessionFile});
        QCOMPARE(names(), QStringList({"dipole", "other", "Other tuned"}));
        QCOMPARE(curve(2).color(), QColor("#123456"));
        QVERIFY(!entry(2).isCurveShown());
        // The curve holds its recipe as the general type. The cast both checks that the right kind
        // came back and gives access to its fields.
        const auto* recipe = dynamic_cast<const app::MatchedCurveRecipe*>(
            app::DerivedCurve::of(curve(2))->recipe().get());
        QVERIFY(recipe);
        QCOMPARE(recipe->frequency(), 7.1);
        QCOMPARE(recipe->quality().coil, std::optional<double>(150.0));
        QVERIFY(recipe->network().second);
        QCOMPARE(recipe->network().second->value, 1.2e-6);
        // Taking the label off brings out the automatic name, which shows the Q only when the
        // recipe has one.
        legend().setLabel(&entry(2), QString());
        QCOMPARE(entry(2).name(), QStringLiteral("other + 330 pF / 1.2 \u00b5H Q 150"));
        // The Q goes into the expected points too: a Q that was stored and shown but left out of
        // the calculation would fail here.
        const touchstone::SweepPoints expected =
            rf::matchedSweep(curve(1).loadReflection().points, 50.0, network, {150.0, std::nullopt});
        QCOMPARE(curve(2).sweep().points.size(), expected.size());
        QCOMPARE(curve(2).sweep().points[1].gamma, expected[1].gamma);

        // With the made curve gone, the session can be written in format 1 again: the format
        // depends on what is saved, not on what was loaded.
        legend().remove(&entry(2));
        app::saveSessionFile(m_window->currentSession(), sessionFile, {});
        QCOMPARE(QJsonDocument::fromJson(readAll(sessionFile)).object().value("format").toInt(), 1);
    }

    // A source that cannot be read leaves out what is made from it, saying
    // so, and the rest comes back; an export ends at that error.
    void aSourceThatFailsLeavesItsMadeCurveOut()
    {
        // Places 0 and 1 are files, 2 is made from 0 and 3 from 1. gone.s1p does not exist yet, so
        // exactly one of the two matches has lost its source.
        const QString session = m_files->write(
            "lost.vswr", "{\"type\": \"vswr-compare session\", \"format\": 2, \"view\": {\"name\": \"vswr\"},\n"
                         " \"curves\": [{\"file\": \"gone.s1p\"}, {\"file\": \"kept.s1p\"},\n"
                         "  {\"made\": {\"kind\": \"match\", \"from\": [0], \"frequency\": 7.1, \"network\":\n"
                         "   {\"order\": \"series-first\", \"parts\": [{\"kind\": \"L\", \"value\": 1e-6}]}}},\n"
                         "  {\"made\": {\"kind\": \"match\", \"from\": [1], \"frequency\": 7.1, \"network\":\n"
                         "   {\"order\": \"series-first\", \"parts\": [{\"kind\": \"L\", \"value\": 1e-6}]}}}]}");
        m_files->write("kept.s1p", dipoleSweep);
        testsupport::ErrorDialogsAnswered answered;
        load({session});
        // One message for the file and one for the curve that depends on it.
        QCOMPARE(answered.texts().size(), 2);
        QVERIFY(answered.texts()[0].contains(app::shownFileName(m_files->path("gone.s1p"))));
        // Messages count curves from 1, while "from" counts from 0: place 2 is curve 3 here, and
        // its source at place 0 is curve 1.
        QVERIFY2(answered.texts()[1].startsWith(QStringLiteral("Curve 3 of the session, a matched curve, is left out: "
                                                               "curve 1, which it is made from, could not be read.")),
                 qPrintable(answered.texts()[1]));
        QCOMPARE(names(), QStringList({"kept", "kept + 1 \u00b5H"}));

        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {session};
        commandLine.exportFile = m_files->path("lost.png");
        // The window goes on with what is left, but the export returns 1 and writes no picture, so
        // an incomplete image is not taken for the whole session.
        QCOMPARE(app::runExportCommand(commandLine), 1);
        QVERIFY(!QFileInfo::exists(commandLine.exportFile));
        // Once the file is there the same command line succeeds, which shows that the missing
        // source was the cause of the failure.
        m_files->write("gone.s1p", trimmedSweep);
        QCOMPARE(app::runExportCommand(commandLine), 0);
        QVERIFY(QFileInfo::exists(commandLine.exportFile));
    }

    // A made curve a session cannot describe is refused, naming the field.
    void refusesAMadeCurveItCannotMake_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("reason");
        // A valid rest of the recipe, shared by rows whose fault lies elsewhere, so that the
        // message can come from that fault alone.
        const QString part = R"("frequency": 7.1, "network": {"order": "shunt-first", "parts": [{"kind": "C", "value": 1e-10}]})";
        // The made curve is at place 1, so a "from" of 1 names itself. Sources have to come
        // earlier in the list, which rules out circles.
        QTest::newRow("made from itself") << R"({"kind": "match", "from": [1], )" + part + "}"
                                          << "\"from\" of curve 2 must list curves before it by their places, from 0";
        QTest::newRow("from nothing") << R"({"kind": "match", "from": [], )" + part + "}"
                                      << "\"from\" of curve 2 must list curves before it by their places, from 0";
        QTest::newRow("from two") << R"({"kind": "match", "from": [0, 0], )" + part + "}"
                                  << "\"from\" of curve 2 must list 1 curve(s), as a matched curve is made from as many";
        // There is no recipe here at all, yet the message is about the kind: it is looked at
        // before the fields that depend on it.
        QTest::newRow("unknown kind") << R"({"kind": "sum", "from": [0]})"
                                      << "curve 2: \"sum\" is no kind of curve this version makes";
        // The network is empty as well, so this row also fixes that the frequency is checked
        // before the network.
        QTest::newRow("no frequency") << R"({"kind": "match", "from": [0], "network": {}})"
                                      << "curve 2: \"frequency\" must be a number above 0, in MHz";
        // "parts" is empty too; the order is reported first.
        QTest::newRow("an order of its own")
            << R"({"kind": "match", "from": [0], "frequency": 7.1, "network": {"order": "pi", "parts": []}})"
            << "curve 2: \"order\" of the network must be \"shunt-first\" or \"series-first\"";
        QTest::newRow("three parts")
            << R"({"kind": "match", "from": [0], "frequency": 7.1, "network": {"order": "shunt-first", "parts": [{"kind": "C", "value": 1e-10}, {"kind": "C", "value": 1e-10}, {"kind": "C", "value": 1e-10}]}})"
            << "curve 2: \"parts\" of the network must list one or two parts";
        QTest::newRow("a resistor")
            << R"({"kind": "match", "from": [0], "frequency": 7.1, "network": {"order": "shunt-first", "parts": [{"kind": "R", "value": 50}]}})"
            << "curve 2: each part of the network must have \"kind\" \"L\" or \"C\"";
        // The value has to be above 0, so 0 itself is the edge that must be refused.
        QTest::newRow("a part of 0 F")
            << R"({"kind": "match", "from": [0], "frequency": 7.1, "network": {"order": "shunt-first", "parts": [{"kind": "C", "value": 0}]}})"
            << "curve 2: each part of the network must have a \"value\" above 0, in henries or farads";
        QTest::newRow("coil Q 0") << R"({"kind": "match", "from": [0], "coilQ": 0, )" + part + "}"
                                  << "curve 2: \"coilQ\" must be a number above 0";
    }
    void refusesAMadeCurveItCannotMake()
    {
        QFETCH(QString, made);
        QFETCH(QString, reason);
        // a.s1p is not written anywhere in this test: the refusal comes from the session's text,
        // without its files being read.
        const QByteArray json = QStringLiteral("{\"type\": \"vswr-compare session\", \"format\": 2, \"view\": "
                                               "{\"name\": \"vswr\"}, \"curves\": [{\"file\": \"a.s1p\"}, "
                                               "{\"made\": %1}]}")
                                    .arg(made)
                                    .toUtf8();
        try {
            app::sessionFromJson(json, m_files->folder());
            QFAIL("the session was taken");
        } catch (const app::SessionError& error) {
            // The whole message is compared, not a part of it, so a change of wording has to be
            // made in the rows above too.
            QCOMPARE(QString::fromStdString(error.what()), reason);
        }
    }

    // A made curve is no file as read: where its VSWR runs past the rule's
    // limit the curve breaks instead of joining the points around the run.
    void pointsPastTheLimitAreAGap()
    {
        // The middle point has |S11| = 0.99, a VSWR of 1.99 / 0.01 = 199, between two matched
        // ones.
        load({m_files->write("spike.s1p", "# MHz S RI R 50\n7.0 0 0\n7.1 0.99 0\n7.2 0 0\n")});
        // At 7.1 MHz this coil has a reactance of about 4.5e-8 ohms, so the made curve has
        // practically the source's load and the same point passes the limit.
        const rf::LNetwork negligible{rf::MatchOrder::SeriesFirst, {rf::ElementKind::Inductor, 1e-15}, std::nullopt};
        m_window->derivedCurves()->add(
            std::make_shared<app::MatchedCurveRecipe>(negligible, 7.0, rf::PartQuality{}), {&curve(0)});
        // A gap is a point whose y is NaN. It stays in the series, unlike a point that is left
        // out, around which the line would join up.
        const auto hasGap = [](const chart::TLineSeries& line) {
            return std::any_of(line.ys().begin(), line.ys().end(), [](double y) { return std::isnan(y); });
        };
        // The file's curve drops the point and the made one marks it: the same load is drawn in
        // two ways, depending on where the curve comes from.
        QVERIFY(!hasGap(*entry(0).series()));
        QVERIFY(hasGap(*entry(1).series()));
    }

    // Everything that lists curves lists the made one by its name.
    void takesPartInTablesCsvAndTheLegend()
    {
        load({m_files->write("dipole.s1p", dipoleSweep)});
        made(0);
        const QString csv = QString::fromUtf8(app::csvText({&curve(0), &curve(1)}));
        // Rows start with the curve's name in the place where a loaded curve has its file,
        // followed by the frequency.
        QVERIFY(csv.contains(QStringLiteral("\"dipole + 330 pF / 1.2 \u00b5H\",7.1,")));

        QLabel* label = entry(1).label();
        const QPoint at = label->rect().center();
        // Sent straight to the label, so the tip does not depend on a real mouse resting there.
        // The event takes the position twice, within the label and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The tip is split into lines and one of them must match in full, so other lines may be
        // added around it without breaking the test.
        QVERIFY2(plainToolTip().split(QLatin1Char('\n')).contains(QStringLiteral(
                     "Matched at 7.100 MHz: dipole with 330 pF across the load, then 1.2 \u00b5H in series toward "
                     "the source")),
                 qPrintable(plainToolTip()));
        // The tip is shared by the whole application and would stay up over the click that
        // follows.
        QToolTip::hideText();

        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        // The made curve has to go with the rest when everything is cleared, from the legend and
        // from the chart.
        QCOMPARE(legend().count(), 0);
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
    }
};

// Runs the slots above under a QApplication, which the window and its key presses need.
QTEST_MAIN(TestDerivedCurves)
#include "tst_derived_curves.moc"
