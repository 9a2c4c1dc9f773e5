#include "app_test_support.h"

#include "app/bands/band_plan_choice.h"
#include "app/common/native_paths.h"
#include "app/csv/csv_text.h"
#include "app/curves/curve.h"
#include "app/curves/curve_feedline.h"
#include "app/feedline/feedline_commands.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/menus/chart_menu.h"
#include "app/picture/chart_picture.h"
#include "app/recent/recent_files.h"
#include "app/sessions/session_file.h"
#include "app/startup/command_line.h"
#include "app/startup/export_command.h"
#include "app/tables/band_table_control.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using testsupport::dataLines;

namespace {

// The option line of a one-port file in hertz, to which the tests append dataLines, so the
// frequencies there are written as 7.0e6 and not as 7.0.
const QByteArray oneLine = "# Hz S RI R 50\n";
// A two-port file whose S22 holds a measurement of its own.
const QByteArray twoPort = "# MHz S RI R 50\n"
                           "7.0 0.2 -0.1 0 0 0 0 0.5 0.3\n"
                           "7.1 0.1 0.05 0 0 0 0 0.4 0.2\n"
                           "7.3 0.3 0.2 0 0 0 0 0.6 -0.1\n";

// The tooltip is treated as HTML. Passing it through a document drops the markup and turns its
// breaks into '\n', at which the tests split it into lines.
QString plainToolTip()
{
    QTextDocument document;
    document.setHtml(QToolTip::text());
    return document.toPlainText();
}

// Counts exact matches, so pixels blended by smoothing at the edge of a line are left out. An
// image that could not be loaded has no rows and gives 0.
int pixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    return count;
}

// A file that cannot be opened reads as empty, so a caller's search for some text in it fails
// instead of the read.
QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Names and notes of curves, recent files and sessions in the window: what
// the user sets is saved, cleared and brought back as it was.
class TestSessions : public testsupport::WindowTest {
    Q_OBJECT
private:
    app::LegendPanel& legend() const { return *m_window->legend(); }
    // An index is a position in the legend as it stands now: once entry 0 is removed, the curve
    // that was at 1 answers to 0.
    app::LegendEntry& entry(int index) const { return *legend().entry(index); }
    QString load(const QString& name, const QByteArray& content)
    {
        const QString path = m_files->write(name, content);
        m_window->loadFiles({path});
        // The legend entry exists only when loading has ended, so callers can use entry right
        // after this. qFail is called directly because the QFAIL macro contains a plain return,
        // which does not compile in a function that returns a value.
        if (!testsupport::waitForLoads(*m_window))
            QTest::qFail("the load did not end", __FILE__, __LINE__);
        return path;
    }
    void activate()
    {
        // The offscreen platform leaves no window active once a popup closed.
        m_window->activateWindow();
        // On failure QVERIFY leaves just this helper: the failure is recorded, but the calling
        // test runs on.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Draws the chart and the legend panel into one image, so comparing two of them covers curves,
    // colours and legend texts together.
    QImage picture() const { return app::ChartPicture(*m_window, *m_window->Chart1, *m_window->pnlLegend).toImage(); }
    // Sends the help event itself instead of resting the mouse on the label for the usual delay.
    // The tooltip may appear a little later, hence the wait. If it does not appear, the result is
    // an empty text, on which the caller's comparison fails.
    QString toolTipOf(int index)
    {
        QLabel* label = entry(index).label();
        const QPoint at = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
        QCoreApplication::sendEvent(label, &help);
        if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }))
            return QString();
        return plainToolTip();
    }
    // The click goes to the native window at the mapped position, so Qt looks up the widget under
    // that point as it does for a real mouse. A label covered by another widget would not receive
    // it.
    void doubleClick(QWidget* widget)
    {
        QWindow* window = m_window->windowHandle();
        QTest::mouseDClick(window, Qt::LeftButton, {}, widget->mapTo(m_window.get(), widget->rect().center()));
    }
    QStringList saveSessionAs(const QString& fileName)
    {
        testsupport::SaveDialogSeen seen;
        // Prepared before the key press, because the shortcut opens the dialog.
        testsupport::answerSaveDialog(seen, fileName, QStringLiteral("Session (*.vswr)"));
        activate();
        QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // Read as soon as keyClick returns, so the dialog must have opened and closed by then.
        // Returning a list lets the caller check both facts in one comparison.
        return {seen.shown ? "shown" : "not shown", seen.folder};
    }

private slots:
    void doubleClickRenamesAndKeepsTheCurveShown()
    {
        load("VNA_241214_101530.s1p", oneLine + dataLines({7.0e6, 7.1e6}));
        load("VNA_241214_101812.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        QString offered;
        testsupport::answerTextDialog(offered, QStringLiteral("  Inverted V, 10 m high "));
        doubleClick(entry(1).label());
        QTRY_COMPARE(entry(1).name(), QStringLiteral("Inverted V, 10 m high"));
        QCOMPARE(offered, QString());
        QVERIFY(entry(1).isCurveShown());
        QVERIFY(entry(1).series()->isVisible());
        QCOMPARE(entry(0).name(), QStringLiteral("VNA_241214_101530"));

        // The label goes wherever the curve is named.
        const QStringList tip = toolTipOf(1).split('\n');
        QCOMPARE(tip.value(0), QStringLiteral("Inverted V, 10 m high"));
        QCOMPARE(tip.value(1), QDir::toNativeSeparators(m_files->path("VNA_241214_101812.s1p")));
        const QByteArray csv = app::csvText({entry(1).curve()});
        QVERIFY2(csv.contains("\r\n\"Inverted V, 10 m high\",7,"), csv.constData());
    }

    void renameFromTheMenuAndEmptyGivesTheFileNameBack()
    {
        load("VNA_1.s1p", oneLine + dataLines({7.0e6, 7.1e6}));
        QString offered;
        QStringList seen;
        testsupport::answerTextDialog(offered, QStringLiteral("Dipole"));
        testsupport::rightClickAndChoose(entry(0).label(), QStringLiteral("Rename..."), seen);
        QTRY_COMPARE(entry(0).label()->text(), QStringLiteral("Dipole"));
        QVERIFY(seen.contains(QStringLiteral("Rename...")));

        // An empty answer removes the label. The legend then falls back to "VNA_1" without the
        // extension, while the curve's displayName keeps "VNA_1.s1p".
        testsupport::answerTextDialog(offered, QString());
        activate();
        seen.clear();
        testsupport::rightClickAndChoose(entry(0).label(), QStringLiteral("Rename..."), seen);
        QTRY_COMPARE(entry(0).label()->text(), QStringLiteral("VNA_1"));
        // This time the dialog offered the label set in the first round, ready to be edited.
        QCOMPARE(offered, QStringLiteral("Dipole"));
        QCOMPARE(entry(0).curve()->displayName(), QStringLiteral("VNA_1.s1p"));
    }

    void toolTipShowsTheFilesOwnComments()
    {
        const QString path = load("noted.s1p", "! Device: NanoVNA-H4\n! Feed point, 2024-12-14\n" + oneLine +
                                                   "! after the option line\n" + dataLines({7.0e6, 7.1e6}) +
                                                   "! after the data\n");
        const QStringList tip = toolTipOf(0).split('\n');
        QCOMPARE(tip.mid(0, 4), QStringList({QDir::toNativeSeparators(path), "! Device: NanoVNA-H4", "! Feed point, 2024-12-14",
                                             "! after the option line"}));
        QVERIFY(tip.value(4).startsWith(QStringLiteral("Lowest VSWR")));
    }

    void sessionBringsBackWhatWasShown()
    {
        load("gone-first.s1p", oneLine + dataLines({6.9e6, 7.4e6}));
        const QString dipole = load("dipole.s1p", oneLine + dataLines({6.8e6, 7.0e6, 7.2e6, 7.5e6}));
        QDir().mkpath(m_files->path("ant"));
        load("ant/beam.s2p", twoPort);
        load("hidden.s1p", oneLine + dataLines({7.05e6, 7.25e6}));
        QCOMPARE(legend().count(), 4);
        // With the first curve gone, restored curves in palette order would
        // take other colours than they have.
        legend().remove(&entry(0));
        legend().setLabel(&entry(0), QStringLiteral("North dipole"));
        emit legend().portRequested(&entry(1), 2);
        legend().toggle(&entry(2));
        activate();
        QTest::keyClick(m_window.get(), Qt::Key_2, Qt::ControlModifier);
        m_window->Chart1->zoomTo({7.0, 7.3}, m_window->Chart1->fullViewY());
        const rf::Feedline line{50.0, 0.66, 20.0, {10.0, 2.0}, {100.0, 6.9}, rf::LineDirection::Remove};
        entry(0).curve()->setFeedline(app::CurveFeedline{line, "RG-213/U", "20", false});
        entry(0).setName(entry(0).curve()->legendName());
        m_window->feedlines()->setSystemImpedance(75.0);
        m_window->bandPlan()->choosePreset(rf::PresetPlan::IaruRegion2);
        m_window->markers()->markers().add(7.1);
        m_window->markers()->markers().add(7.25);
        m_window->bandTable()->setThreshold(2.5);
        m_window->views()->axisTitles().setOn(true);
        legend().width().setWidth(210);
        // Markers reach the chart at the event loop's next turn.
        QCoreApplication::processEvents();
        const app::ViewState viewBefore = m_window->views()->state();
        const QImage before = picture();

        const QString session = m_files->path("today.vswr");
        const QStringList dialog = saveSessionAs(session);
        QCOMPARE(dialog, QStringList({"shown", QFileInfo(dipole).absolutePath()}));
        QTRY_VERIFY(QFileInfo::exists(session));
        const QByteArray json = readAll(session);
        QVERIFY(json.contains("\"file\": \"ant/beam.s2p\""));
        QVERIFY(json.contains("\"format\": 1"));

        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(legend().count(), 0);
        QVERIFY(picture() != before);
        // What the session holds beyond the curves, changed back meanwhile.
        m_window->feedlines()->setSystemImpedance(std::nullopt);
        m_window->bandPlan()->choosePreset(rf::PresetPlan::BuiltIn);
        m_window->bandTable()->setThreshold(2.0);
        m_window->views()->axisTitles().setOn(false);
        legend().width().setWidth(144);

        // From the Recent submenu, where saving put the session first.
        QCOMPARE(app::recentFiles().value(0), session);
        activate();
        QStringList seen;
        testsupport::rightClickAndChoose(m_window->Chart1, QStringList{"Recent", "1 today.vswr"}, seen);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(legend().count(), 3);
        QCOMPARE(entry(0).name(), QStringLiteral("North dipole (-20 m RG-213/U)"));
        QCOMPARE(entry(1).label()->text(), QStringLiteral("beam (S22)"));
        QCOMPARE(entry(1).curve()->port(), 2);
        QVERIFY(!entry(2).isCurveShown());
        const app::ViewState viewAfter = m_window->views()->state();
        QCOMPARE(viewAfter.view, app::View::ReturnLoss);
        QVERIFY(viewAfter.zoomed);
        QCOMPARE(viewAfter.x.lo, viewBefore.x.lo);
        QCOMPARE(viewAfter.x.hi, viewBefore.x.hi);
        QCOMPARE(viewAfter.y.lo, viewBefore.y.lo);
        QCOMPARE(viewAfter.y.hi, viewBefore.y.hi);
        QVERIFY(entry(0).curve()->feedline());
        QCOMPARE(entry(0).curve()->feedline()->name, QString("RG-213/U"));
        QCOMPARE(entry(0).curve()->feedline()->line.length, 20.0);
        QCOMPARE(m_window->feedlines()->systemImpedance(), std::optional<double>(75.0));
        QVERIFY(m_window->bandPlan()->preset() == rf::PresetPlan::IaruRegion2);
        const std::vector<app::Marker>& markers = m_window->markers()->markers().markers();
        QCOMPARE(markers.size(), std::size_t(2));
        QCOMPARE(markers[0].frequency, 7.1);
        QCOMPARE(markers[1].frequency, 7.25);
        QCOMPARE(m_window->bandTable()->threshold(), 2.5);
        QVERIFY(m_window->views()->axisTitles().isOn());
        QCOMPARE(m_window->pnlLegend->width(), 210);
        QTRY_COMPARE(picture(), before);
    }

    void missingFilesAreReportedOneByOneAndTheRestRestored()
    {
        const QString kept = m_files->write("kept.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        const QString session =
            m_files->write("partial.vswr", "{\"type\": \"vswr-compare session\", \"format\": 1,\n"
                                           " \"view\": {\"name\": \"vswr\"}, \"curves\": [\n"
                                           "  {\"file\": \"gone-1.s1p\"},\n"
                                           "  {\"file\": \"kept.s1p\", \"label\": \"Kept\", \"color\": \"#6a3d9a\"},\n"
                                           "  {\"file\": \"sub/gone-2.s1p\", \"hidden\": true}]}");
        testsupport::ErrorDialogsAnswered answered;
        m_window->loadFiles({session});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(answered.texts().size(), 2);
        QVERIFY(answered.texts()[0].contains(app::shownFileName(m_files->path("gone-1.s1p"))));
        QVERIFY(answered.texts()[1].contains(app::shownFileName(m_files->path("sub/gone-2.s1p"))));
        QCOMPARE(legend().count(), 1);
        QCOMPARE(entry(0).filePath(), QDir::toNativeSeparators(kept));
        QCOMPARE(entry(0).label()->text(), QStringLiteral("Kept"));
        QCOMPARE(entry(0).swatch()->color(), QColor("#6a3d9a"));
        QCOMPARE(entry(0).series()->LinePen.color(), QColor("#6a3d9a"));
    }

    void damagedSessionTouchesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << QByteArray("{\"type\": \"vswr-compare session\", \"format\": 1, \"cur")
                                   << "not a session file";
        QTest::newRow("newer") << QByteArray("{\"type\": \"vswr-compare session\", \"format\": 7, \"curves\": []}")
                               << "written by a newer version of vswr-compare";
        QTest::newRow("wrong type")
            << QByteArray("{\"type\": \"vswr-compare session\", \"format\": 1, \"curves\": [{\"file\": 1}]}")
            << "\"file\" of curve 1 must be text";
    }
    void damagedSessionTouchesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        load("shown.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        legend().setLabel(&entry(0), QStringLiteral("Shown"));
        const QImage before = picture();
        const QString session = m_files->write("damaged.vswr", content);
        testsupport::ErrorDialogsAnswered answered;
        m_window->loadFiles({session});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(answered.texts().size(), 1);
        const QString text = answered.texts().value(0);
        QVERIFY2(text.contains(QStringLiteral("Unable to open session \"%1\": %2").arg(app::shownFileName(session), reason)),
                 qPrintable(text));
        QCOMPARE(legend().count(), 1);
        QCOMPARE(picture(), before);
        QVERIFY(!app::recentFiles().contains(session));
    }

    // Two files of one name show the folders that tell them apart, and the
    // one chosen is the one that loads.
    void recentMenuTellsFilesOfOneNameApart()
    {
        QDir(m_files->folder()).mkpath("40m");
        QDir(m_files->folder()).mkpath("20m");
        load("40m/antenna.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        load("20m/antenna.s1p", oneLine + dataLines({14.0e6, 14.3e6}));
        QStringList seen;
        activate();
        const QString older = QStringLiteral("2 ") + QDir::toNativeSeparators(QStringLiteral("40m/antenna.s1p"));
        testsupport::rightClickAndChoose(m_window->Chart1, QStringList{"Recent", older}, seen);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(legend().count(), 3);
        QCOMPARE(seen.mid(seen.indexOf(older) - 1, 2),
                 QStringList({"1 " + QDir::toNativeSeparators(QStringLiteral("20m/antenna.s1p")), older}));
        QCOMPARE(entry(2).filePath(), QDir::toNativeSeparators(m_files->path("40m/antenna.s1p")));
    }

    void recentMenuListsNewestFirstAndAMissingFileLeavesIt()
    {
        const QString a = load("a.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        load("b.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        load("a.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        QString chosen = QStringLiteral("1 a.s1p");
        QStringList listed{"1 a.s1p", "2 b.s1p", "", "Clear list"};
        int curves = 3;
#ifdef Q_OS_WIN
        // The window keeps the file it read last open, and Windows takes an
        // open file away only once it is closed: another file is read last.
        load("b.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        chosen = QStringLiteral("2 a.s1p");
        listed = QStringList{"1 b.s1p", "2 a.s1p", "", "Clear list"};
        curves = 4;
#endif
        QVERIFY(QFile::remove(a));
        QStringList seen;
        testsupport::ErrorDialogsAnswered answered;
        activate();
        testsupport::rightClickAndChoose(m_window->Chart1, QStringList{"Recent", chosen}, seen);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(answered.texts().size(), 1);
        QVERIFY(answered.texts()[0].contains(app::shownFileName(a)));
        QCOMPARE(seen.mid(seen.indexOf(listed[0]), 4), listed);
        QCOMPARE(app::recentFiles(), QStringList{m_files->path("b.s1p")});
        QCOMPARE(legend().count(), curves);
    }

    void openDialogStartsWhereTheLastFileCameFromAfterARestart()
    {
        const QString before = QDir::currentPath();
        QDir(m_files->folder()).mkpath("S1Pfiles");
        QDir(m_files->folder()).mkpath("measured");
        // With nothing opened yet, the dialog starts in "S1Pfiles" below the current folder, so
        // the test makes its own folder the current one.
        QDir::setCurrent(m_files->folder());
        QString firstFolder;
        testsupport::recordOpenDialogFolder(firstFolder);
        QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
        QCOMPARE(firstFolder, m_files->path("S1Pfiles"));

        testsupport::loadThroughDialog(*m_window, m_files->write("measured/x.s1p", oneLine + dataLines({7e6, 8e6})));
        QTRY_COMPARE(legend().count(), 1);
        m_info.reset();
        // Stands for a restart. The new window is built before the assignment destroys the old
        // one, so anything it reads while being built must have been stored when the file was
        // opened, not when the old window closed.
        m_window = std::make_unique<TfrmMain>(96.0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QString laterFolder;
        testsupport::recordOpenDialogFolder(laterFolder);
        QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
        // Put back before the comparison, because a failing QCOMPARE returns at once and later
        // tests would run in the wrong folder.
        QDir::setCurrent(before);
        QCOMPARE(laterFolder, m_files->path("measured"));
    }

    void exportDrawsASession()
    {
        load("e.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        const QString session = m_files->path("e.vswr");
        app::Session labelled;
        labelled.curves.push_back({m_files->path("e.s1p"), "Labelled", QColor(Qt::red), false, 1, std::nullopt});
        app::saveSessionFile(labelled, session, {});
        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {session};
        commandLine.exportFile = m_files->path("e.png");
        QCOMPARE(app::runExportCommand(commandLine), 0);
        // The session's colour, which the palette does not have, is drawn.
        QVERIFY(pixelsOf(QImage(commandLine.exportFile), Qt::red) > 0);
        // The counter-check: the same file without the session gives no red pixel, so the red
        // above came from the session and not from the palette or the frame.
        commandLine.files = {m_files->path("e.s1p")};
        commandLine.exportFile = m_files->path("plain.png");
        QCOMPARE(app::runExportCommand(commandLine), 0);
        QCOMPARE(pixelsOf(QImage(commandLine.exportFile), Qt::red), 0);

        app::Session missing;
        missing.curves.push_back({m_files->path("none.s1p"), QString(), QColor(), false, 1, std::nullopt});
        // Overwrites the session with one whose single curve file does not exist.
        app::saveSessionFile(missing, session, {});
        commandLine.files = {session};
        commandLine.exportFile = m_files->path("none.png");
        // With nothing to draw, the command returns 1 and leaves no picture behind, so a script
        // can rely on either sign.
        QCOMPARE(app::runExportCommand(commandLine), 1);
        QVERIFY(!QFileInfo::exists(commandLine.exportFile));
    }

    // A picture shows what the window shows once everything is settled:
    // every marker of the session, not only the first.
    void exportDrawsEveryMarkerOfASession()
    {
        load("m.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        app::Session session;
        session.curves.push_back({m_files->path("m.s1p"), QString(), QColor(Qt::black), false, 1, std::nullopt});
        session.markers = {7.05, 7.1, 7.15};
        app::saveSessionFile(session, m_files->path("m.vswr"), {});
        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {m_files->path("m.vswr")};
        commandLine.exportFile = m_files->path("m.png");
        QCOMPARE(app::runExportCommand(commandLine), 0);
        const QImage exported(commandLine.exportFile);
        for (int number = 1; number <= 3; ++number)
            QVERIFY2(pixelsOf(exported, app::markerColor(number)) > 0, qPrintable(QString::number(number)));
    }

    // An export reads the user's settings but never writes them, whatever
    // band plan its session brings; the window's own choice stays.
    void exportLeavesTheUsersSettingsAlone_data()
    {
        QTest::addColumn<QByteArray>("bands");
        QTest::newRow("a shipped plan") << QByteArray("\"r1\"");
        QTest::newRow("an own table") << QByteArray("{\"own\": \"20 m\\t14\\t14.35\\n\"}");
    }
    void exportLeavesTheUsersSettingsAlone()
    {
        QFETCH(QByteArray, bands);
        load("s.s1p", oneLine + dataLines({7.0e6, 7.2e6}));
        m_window->bandPlan()->choosePreset(rf::PresetPlan::IaruRegion2);
        const QByteArray before = readAll(settingsFile());
        QVERIFY(before.contains("plan=r2"));
        const QString session = m_files->write(
            "s.vswr", R"({"type": "vswr-compare session", "format": 1, "view": {"name": "vswr"},
                         "curves": [{"file": "s.s1p"}], "bands": )" + bands + "}");
        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {session};
        commandLine.exportFile = m_files->path("s.png");
        QCOMPARE(app::runExportCommand(commandLine), 0);
        QCOMPARE(readAll(settingsFile()), before);
        restartWindow();
        QCOMPARE(m_window->bandPlan()->preset(), std::optional(rf::PresetPlan::IaruRegion2));
    }
};

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"
