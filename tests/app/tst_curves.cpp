/*
 * Drives the application window with small sweeps and checks what becomes of them: the points a
 * curve keeps and draws, its key figures, the choice between S11 and S22, and the CSV saved from
 * menus, by a direct call or by the export command. A test writes its input into the test folder,
 * loads it, acts on the window and reads back the curve, its legend entry or the saved file.
 * Curves are found by their place in the legend, so loading must finish before one is looked up.
 * Functions ending in _data supply the rows for the test of the same name.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/csv/csv_commands.h"
#include "app/curves/curve.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/startup/command_line.h"
#include "app/startup/export_command.h"
#include "app/tables/table_window.h"
#include "app/menus/chart_menu.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <stdexcept>
#include <vector>

using testsupport::answerSaveDialog;
using testsupport::loadThroughDialog;
using testsupport::rightClickAndChoose;
using testsupport::SaveDialogSeen;

namespace {

// Matched, accepted, |S11| = 1, VSWR 39 (above 20), and a 150-ohm load.
const QByteArray mixedSweep = "# MHz S RI R 50\n"
                              "14.0 0 0\n"
                              "14.1 0.2 -0.1\n"
                              "14.2 1 0\n"
                              "14.3 0.95 0\n"
                              "14.4 0.5 0\n";

// S11 and S22 differ, so which one is shown can be told from the curve.
const QByteArray twoPortWithS22 = "# MHz S RI R 50\n"
                                  "14.0 0.1 0 0.9 0 0.9 0 0.5 0\n"
                                  "14.1 0.2 0 0.9 0 0.9 0 0.6 0\n";
// A Touchstone row holds S11, S21, S12, S22 as pairs after the frequency. Here S21 and S12 are 0
// and S22 is 1 at both points, which is to count as not measured.
const QByteArray twoPortWithPlaceholders = "# MHz S RI R 50\n"
                                           "14.0 0.1 0 0 0 0 0 1 0\n"
                                           "14.1 0.2 0 0 0 0 0 1 0\n";
// NanoVNA-App's rows of all four parameters.
const QByteArray nanoVnaAppWithS22 = " 14000000;0.1;0;0.9;0;0.9;0;0.5;0\r\n"
                                     " 14100000;0.2;0;0.9;0;0.9;0;0.6;0\r\n";
const QByteArray nanoVnaAppWithPlaceholders = " 14000000;0.1;0;0.9;0;0.9;0;0;0\r\n"
                                              " 14100000;0.2;0;0.9;0;0.9;0;0;0\r\n";

// Whole vectors are compared, so a missing, extra or reordered point fails as well as a wrong
// value.
std::vector<double> ys(const chart::TLineSeries& series)
{
    return series.ys().toVector();
}

// VSWR as the reader's rule gives it for a reflection |gamma|.
double vswrOf(double magnitude)
{
    // 0.5 gives 1.5 / 0.5 = 3 and 0.95 gives 1.95 / 0.05 = 39. A magnitude of 1 would divide by
    // zero, so callers pass smaller ones. Vectors of these values are compared with ==, without
    // tolerance: another order of operations could round differently and fail.
    return (1.0 + magnitude) / (1.0 - magnitude);
}

QList<QByteArray> csvLines(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file gives an empty list, which the callers' checks of the line count turn
    // into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // The newline that ends the last row leaves an empty piece after it: "a\r\nb\r\n" splits into
    // "a\r", "b\r" and "". Without this the counts would be one too high. The "\r" stays on each
    // line, so expected full lines end with it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The fixture's m_window and m_files are the window under test and the folder its files are
// written to. Qt Test runs each private slot as a test, while the helpers stay out of that section
// so as not to be run themselves.
class TestCurves : public testsupport::WindowTest {
    Q_OBJECT
private:
    // The index is the place in the legend, counted from 0 in load order. The entry is
    // dereferenced unchecked, so it must exist.
    app::LegendEntry& entry(int index) { return *m_window->legend()->entry(index); }
    app::Curve& curve(int index) { return *entry(index).curve(); }

    void loadFile(const QString& name, const QByteArray& content)
    {
        loadThroughDialog(*m_window, m_files->write(name, content));
    }

    // Reloads run at the next turn of the event loop: wait for their result.
    void pressF5()
    {
        // A key press reaches the window's F5 shortcut just when the window is active, so
        // activation is waited for first. A failing QVERIFY returns from this helper alone; the
        // calling test runs on with the failure recorded.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }

private slots:
    void curveKeepsEveryPointAndShowsTheVswrRule()
    {
        loadFile("mixed.s1p", mixedSweep);
        // The sweep holds the measurement as read, while the series holds what is drawn. The
        // checks below keep the two apart: five points in one, three in the other.
        const touchstone::Sweep& sweep = curve(0).sweep();
        QCOMPARE(sweep.points.size(), std::size_t(5));
        QCOMPARE(sweep.points[2].frequency, 14.2);
        QCOMPARE(sweep.points[3].gamma, std::complex<double>(0.95, 0.0));

        std::vector<double> expected;
        // The same bytes go straight through the reader, whose callback gets the points that pass
        // its VSWR rule. Comparing with that result ties the curve to the reader's rule instead of
        // to numbers copied here.
        touchstone::ReadS1PPoints(touchstone::TextLines::fromBytes(mixedSweep.toStdString()), {},
                                  [&](const touchstone::VswrPoint& point) { expected.push_back(point.vswr); });
        QCOMPARE(ys(*entry(0).series()), expected);
        // 14.2 is missing since |S11| = 1 has no finite VSWR, and 14.3 since its VSWR of 39 is
        // above 20.
        QCOMPARE(entry(0).series()->xs().toVector(), std::vector<double>({14.0, 14.1, 14.4}));
    }

    // The key figures are made once per sweep, from the points the curve
    // put on its series: emptying the series by hand leaves them, a reload
    // makes them anew. The path comes from the curve too.
    void figuresAreMadeOncePerSweep()
    {
        loadFile("mixed.s1p", mixedSweep);
        QCOMPARE(entry(0).keyFigures().lowest->frequency, 14.0);
        // Figures worked out on demand from the series would find no points from here on, and
        // lowest would be empty.
        entry(0).series()->Clear();
        QVERIFY(entry(0).keyFigures().lowest.has_value());
        QCOMPARE(entry(0).keyFigures().lowest->frequency, 14.0);
        QCOMPARE(entry(0).filePath(), QDir::toNativeSeparators(m_files->path("mixed.s1p")));

        // The matched point moves from 14.0 to 14.1: 0.5 gives a VSWR of 3, 0 gives 1. So the
        // lowest frequency tells the new figures from the old.
        m_files->write("mixed.s1p", "# MHz S RI R 50\n14.0 0.5 0\n14.1 0 0\n");
        pressF5();
        QTRY_COMPARE(entry(0).keyFigures().lowest->frequency, 14.1);
    }

    void reloadReplacesTheSweepOfTheSameCurve()
    {
        loadFile("mixed.s1p", mixedSweep);
        // The address is kept to show that a reload fills the existing curve. A replaced object
        // would leave whoever holds a pointer to it with a dangling one.
        app::Curve* before = &curve(0);
        m_files->write("mixed.s1p", mixedSweep + "14.5 0.3 0\n");
        pressF5();
        QTRY_COMPARE(curve(0).sweep().points.size(), std::size_t(6));
        QCOMPARE(&curve(0), before);
        // The added 0.3 has a VSWR of 1.3 / 0.7, about 1.86, so it is drawn too: the series grows
        // from three to four points while the sweep grows from five to six.
        QCOMPARE(entry(0).series()->Count(), std::size_t(4));
    }

    void showS22_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("thirdRow");
        QTest::addColumn<bool>("offered");
        // Both rows describe the same point, once in MHz and once in Hz. Its S11 of 0.3 and S22 of
        // 0.7 differ, so the reload below shows which of them was taken.
        const QByteArray touchstoneRow = "14.2 0.3 0 0.9 0 0.9 0 0.7 0\n";
        const QByteArray nanoVnaAppRow = " 14200000;0.3;0;0.9;0;0.9;0;0.7;0\r\n";
        QTest::newRow("measured S22") << "amp.s2p" << twoPortWithS22 << touchstoneRow << true;
        QTest::newRow("placeholder S22") << "amp.s2p" << twoPortWithPlaceholders << touchstoneRow << false;
        QTest::newRow("NanoVNA-App, measured S22") << "amp.csv" << nanoVnaAppWithS22 << nanoVnaAppRow << true;
        QTest::newRow("NanoVNA-App, placeholder S22")
            << "amp.csv" << nanoVnaAppWithPlaceholders << nanoVnaAppRow << false;
    }
    void showS22()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, thirdRow);
        QFETCH(bool, offered);
        loadFile(file, content);
        // Whatever S22 holds, a freshly loaded file shows S11.
        QCOMPARE(ys(*entry(0).series()), std::vector<double>({vswrOf(0.1), vswrOf(0.2)}));

        QStringList seen;
        // The helper notes the texts of the menu in seen, which tells a command that was not
        // offered from one that was chosen without effect.
        rightClickAndChoose(entry(0).label(), QStringLiteral("Show S22"), seen);
        QCOMPARE(seen.contains(QStringLiteral("Show S22")), offered);
        // With placeholders the command is absent, the port stays 1, and there is nothing to
        // switch back from.
        if (!offered) {
            QCOMPARE(curve(0).port(), 1);
            return;
        }
        QCOMPARE(curve(0).port(), 2);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("amp (S22)"));
        QCOMPARE(ys(*entry(0).series()), std::vector<double>({vswrOf(0.5), vswrOf(0.6)}));

        // F5 keeps the port; the menu offers the way back.
        m_files->write(file, content + thirdRow);
        pressF5();
        QTRY_COMPARE(entry(0).series()->Count(), std::size_t(3));
        QCOMPARE(ys(*entry(0).series()), std::vector<double>({vswrOf(0.5), vswrOf(0.6), vswrOf(0.7)}));
        seen.clear();
        rightClickAndChoose(entry(0).label(), QStringLiteral("Show S11"), seen);
        QCOMPARE(curve(0).port(), 1);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("amp"));
        // The third value comes from the row that was read while S22 was shown: the reload kept
        // S11 as well, so the way back shows all three points.
        QCOMPARE(ys(*entry(0).series()), std::vector<double>({vswrOf(0.1), vswrOf(0.2), vswrOf(0.3)}));
    }

    void legendSavesOneCurvesPointsAsCsv()
    {
        // Quotes in a name would mean several files to the open dialog.
        // Windows allows none in a file name.
#ifdef Q_OS_WIN
        const QString name = QStringLiteral("say 'hi'");
        // The whole field stands in quotes. Single quotes need no doubling, unlike the double
        // quotes of the other branch, where "hi" is written as ""hi"".
        const QByteArray quoted = "\"say 'hi'.s1p\"";
#else
        const QString name = QStringLiteral("say \"hi\"");
        const QByteArray quoted = "\"say \"\"hi\"\".s1p\"";
#endif
        m_window->loadFiles({m_files->write(name + ".s1p", mixedSweep)});
        QVERIFY(testsupport::waitForLoads(*m_window));
        const QString target = m_files->path("points.csv");
        SaveDialogSeen dialog;
        // The answer is arranged before the menu command that opens the dialog. The other way
        // round, the dialog would wait with nobody to answer it.
        answerSaveDialog(dialog, target, QStringLiteral("CSV file (*.csv)"));
        QStringList seen;
        rightClickAndChoose(entry(0).label(), QStringLiteral("Save points as CSV..."), seen);
        QTRY_VERIFY(QFile::exists(target));
        QCOMPARE(dialog.offeredName, name + ".csv");

        const QList<QByteArray> lines = csvLines(target);
        // One heading and five points: the CSV takes the whole sweep, not the three points drawn.
        QCOMPARE(lines.size(), 6);
        // The file starts with the three bytes of the UTF-8 byte order mark. The heading names 18
        // columns, and the indexes used below count them from 0: 2 is VSWR, 8 is Q, 17 is the
        // reflected power.
        QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF\"File\",\"MHz\",\"VSWR\",\"Return loss (dB)\",\"R (ohm)\","
                                      "\"X (ohm)\",\"|Z| (ohm)\",\"Phase (\u00b0)\",\"Q\",\"Rp (ohm)\",\"Xp (ohm)\","
                                      "\"Ls (\u00b5H)\",\"Cs (pF)\",\"Lp (\u00b5H)\",\"Cp (pF)\",\"|\u0393|\","
                                      "\"Mismatch loss (dB)\",\"Reflected power (%)\"\r"));
        // Matched: no return loss, phase, parallel reactance nor element;
        // |S11| = 1: no VSWR, nothing of the load, all the power back;
        // VSWR above 20 and every other point kept.
        QCOMPARE(lines[1], quoted + ",14,1,,50,0,50,,0,50,,,,,,0,0,0\r");
        // Return loss and phase are a true 0 here, while figures without a finite value are left
        // empty. The two must not be mixed up.
        QCOMPARE(lines[3], quoted + ",14.2,,0,,,,0,,,,,,,,1,,100\r");
        const QList<QByteArray> above20 = lines[4].split(',');
        QCOMPARE(above20.size(), 18);
        QCOMPARE(above20[2].toDouble(), vswrOf(0.95));
        // |S11| = 0.5 gives VSWR 1.5 / 0.5 = 3, a return loss of -20 log10(0.5) = 6.0206 dB and R
        // = 50 * 1.5 / 0.5 = 150 ohms, with no reactance.
        const QList<QByteArray> load150 = lines[5].split(',');
        QCOMPARE(load150.size(), 18);
        QCOMPARE(load150[1], QByteArray("14.4"));
        QCOMPARE(load150[2], QByteArray("3"));
        QVERIFY(qAbs(load150[3].toDouble() - 6.0206) < 1e-4);
        QCOMPARE(load150[4].toDouble(), 150.0);
        QCOMPARE(load150[5], QByteArray("0"));
        // 0.2 - j0.1 is 50 (0.95 - j0.2) / 0.65 ohms: a capacitor.
        const QList<QByteArray> capacitive = lines[2].chopped(1).split(',');
        QCOMPARE(capacitive.size(), 18);
        // Compares by ratio, so one limit serves values from below 1 to several hundred, negative
        // ones too. The expected value must not be 0.
        const auto near = [&capacitive](int column, double expected) {
            return qAbs(capacitive[column].toDouble() / expected - 1.0) < 1e-12;
        };
        // The frequency stays in MHz. A capacitance in pF is 1e12 / (omega * 1e6 * |X|), which
        // leaves the factor 1e6 / (omega * |X|) used below.
        const double omega = 2.0 * M_PI * 14.1;
        // Q is |X| / R = 0.2 / 0.95 = 4 / 19; the common factor 50 / 0.65 cancels out.
        QVERIFY(near(8, 4.0 / 19.0));
        // The parallel pair follows from |Z|^2 / R and |Z|^2 / X, where 0.95^2 + 0.2^2 = 0.9425.
        // That makes about 76.3 ohms here and -362.5 ohms for the reactance, which keeps its sign.
        QVERIFY(near(9, 50.0 * 0.9425 / (0.95 * 0.65)));
        QVERIFY(near(10, -50.0 * 0.9425 / (0.2 * 0.65)));
        // A negative reactance has no inductance, so both inductor columns stay empty, the series
        // and the parallel one.
        QCOMPARE(capacitive[11], QByteArray());
        QVERIFY(near(12, 1e6 * 0.65 / (omega * 10.0)));
        QCOMPARE(capacitive[13], QByteArray());
        QVERIFY(near(14, 1e6 * 0.2 * 0.65 / (omega * 50.0 * 0.9425)));
        // 0.2^2 + 0.1^2 = 0.05 is the reflected share of the power: its root is the magnitude, 1 -
        // 0.05 = 0.95 gives the mismatch loss, and 100 * 0.05 the 5 percent of the last column.
        QVERIFY(near(15, std::sqrt(0.05)));
        QVERIFY(near(16, -10.0 * std::log10(0.95)));
        QVERIFY(near(17, 5.0));
    }

    void chartMenuSavesEveryCurveInLoadOrder()
    {
        QAction* command = nullptr;
        for (QAction* action : m_window->chartMenu()->menu()->actions()) {
            if (action->text() == QStringLiteral("Save all curves as CSV..."))
                command = action;
        }
        QVERIFY(command);
        // With no curve loaded there is nothing to save. The state is checked while the menu is
        // up, and the menu is closed again so that the later showing starts afresh.
        m_window->chartMenu()->showAt(m_window->Chart1->rect().center());
        QVERIFY(!command->isEnabled());
        m_window->chartMenu()->menu()->hide();

        loadFile("first.s1p", mixedSweep);
        loadFile("amp.s2p", twoPortWithS22);
        const QString target = m_files->path("all.csv");
        SaveDialogSeen dialog;
        answerSaveDialog(dialog, target, QStringLiteral("CSV file (*.csv)"));
        QStringList seen;
        // The choice is set up before the menu is shown, as the dialog's answer is before the
        // choice.
        testsupport::chooseFromMenu(command->text(), seen);
        m_window->chartMenu()->showAt(m_window->Chart1->rect().center());
        QTRY_VERIFY(QFile::exists(target));
        // Every curve's points: no one curve's name.
        QCOMPARE(dialog.offeredName, QStringLiteral("curves.csv"));

        const QList<QByteArray> lines = csvLines(target);
        QCOMPARE(lines.size(), 1 + 5 + 2);
        QVERIFY(lines[5].startsWith("\"first.s1p\",14.4,"));
        QVERIFY(lines[6].startsWith("\"amp.s2p\",14,"));
    }

    // A label from a shared session, or a file's name, that a spreadsheet
    // would take for a formula is written as text in every CSV file naming
    // the curve. (Names keep no tab or carriage return to start with: a
    // label is trimmed, a file name shows them escaped.)
    void textThatStartsAFormulaIsWrittenAsText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("written");
        // The apostrophe goes inside the quotes, before the sign, and quotes within the text are
        // still doubled.
        QTest::newRow("=") << "a.s1p" << "=HYPERLINK(\"http://x\",\"y\")"
                           << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"");
        QTest::newRow("+") << "a.s1p" << "+1+1" << QByteArray("\"'+1+1\"");
        QTest::newRow("-") << "a.s1p" << "-2+3" << QByteArray("\"'-2+3\"");
        QTest::newRow("@") << "a.s1p" << "@SUM(A1)" << QByteArray("\"'@SUM(A1)\"");
        // The empty label leaves the curve named after its file, so the file name goes through the
        // same rule.
        QTest::newRow("file name") << "-6dB.s1p" << "" << QByteArray("\"'-6dB.s1p\"");
        QTest::newRow("inside only") << "a.s1p" << "a=b-c" << QByteArray("\"a=b-c\"");
    }
    void textThatStartsAFormulaIsWrittenAsText()
    {
        QFETCH(QString, file);
        QFETCH(QString, label);
        QFETCH(QByteArray, written);
        loadFile(file, mixedSweep);
        m_window->legend()->setLabel(&entry(0), label);
        const QString target = m_files->path("points.csv");
        // The last argument lists the measurements that are not to be overwritten; here the target
        // is another file, so the save goes through.
        app::saveCsv({&curve(0)}, target, {curve(0).sourceFile()});
        const QList<QByteArray> lines = csvLines(target);
        QVERIFY(lines.size() > 1);
        QVERIFY2(lines[1].startsWith(written + ",14,"), lines[1].constData());

        // The marker table writes its own CSV, with the marker's number before the curve's name,
        // so the rule is checked there separately.
        m_window->markers()->markers().add(14.1);
        QTRY_VERIFY(m_window->markers()->table()->isVisible());
        const QString markerCsv = m_files->path("markers.csv");
        m_window->markers()->table()->saveCsv(markerCsv);
        const QList<QByteArray> markerLines = csvLines(markerCsv);
        QVERIFY(markerLines.size() > 1);
        QVERIFY2(markerLines[1].startsWith("\"1\"," + written + ","), markerLines[1].constData());
    }

    // Without a window, --export OUT.csv writes what "Save all curves as
    // CSV..." writes, byte for byte: every curve, hidden ones too, through
    // a session's labels and system impedance.
    void exportWritesWhatSaveAllCurvesWrites_data()
    {
        QTest::addColumn<bool>("session");
        QTest::newRow("files") << false;
        QTest::newRow("a session") << true;
    }
    void exportWritesWhatSaveAllCurvesWrites()
    {
        QFETCH(bool, session);
        const QString first = m_files->write("first.s1p", mixedSweep);
        // The leading "=" makes the name one that has to be written as text, so the export is held
        // to that rule too.
        const QString second = m_files->write("=second.s1p", mixedSweep);
        QStringList files{first, second};
        if (session) {
            // The session names its curves relative to its own folder. One file thus stands for
            // two curves, one of them hidden, at 75 ohms instead of 50.
            files = {m_files->write("both.vswr", R"({"type": "vswr-compare session", "format": 1,
                "view": {"name": "rx"}, "systemImpedance": 75,
                "curves": [{"file": "first.s1p", "label": "Dipole"}, {"file": "=second.s1p", "hidden": true}]})")};
        }
        m_window->loadFiles(files);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(m_window->legend()->count(), 2);
        const QString saved = m_files->path("saved.csv");
        // The hidden curve is passed as well, and the session's label and impedance come with the
        // curves the window has made.
        app::saveCsv({&curve(0), &curve(1)}, saved, {first, second});

        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = files;
        commandLine.exportFile = m_files->path("exported.csv");
        QCOMPARE(app::runExportCommand(commandLine), 0);
        QFile exported(commandLine.exportFile);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QFile expected(saved);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(exported.readAll(), expected.readAll());
    }

    // As every output: never over an input or through a link, and a file
    // that cannot be read writes nothing.
    void exportedCsvIsRefusedWhereItWouldDestroySomething_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an input") << "first.s1p" << "it is one of the files read";
#ifndef Q_OS_WIN
        // QFile::link makes a shortcut on Windows, a plain file to us.
        QTest::newRow("a link") << "link.csv" << "it is a symbolic link";
#endif
        // This reason is a file name, by which the test knows that it must add an input that does
        // not exist.
        QTest::newRow("an unreadable input") << "out.csv" << "missing.s1p";
    }
    void exportedCsvIsRefusedWhereItWouldDestroySomething()
    {
        QFETCH(QString, output);
        QFETCH(QString, reason);
        const QString first = m_files->write("first.s1p", mixedSweep);
#ifndef Q_OS_WIN
        // The link points at the measurement, so writing through it would destroy the input under
        // another name.
        QVERIFY(QFile::link(first, m_files->path("link.csv")));
#endif
        app::CommandLine commandLine;
        commandLine.action = app::CommandLine::Action::Export;
        commandLine.files = {first};
        if (reason == "missing.s1p")
            commandLine.files << m_files->path("missing.s1p");
        commandLine.exportFile = m_files->path(output);
        QCOMPARE(app::runExportCommand(commandLine), 1);
        QFile measurement(first);
        QVERIFY(measurement.open(QIODevice::ReadOnly));
        QCOMPARE(measurement.readAll(), mixedSweep);
#ifndef Q_OS_WIN
        // Replacing the link by a plain file would leave the measurement whole but lose the link,
        // which the check above would not notice.
        QVERIFY(QFileInfo(m_files->path("link.csv")).isSymLink());
#endif
        QVERIFY(!QFileInfo::exists(m_files->path("out.csv")));
    }

    // A CSV that cannot be written, or must not be (it would replace a
    // measurement), is an error naming the file, and nothing is written.
    void aCsvThatCannotBeWrittenNamesTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << QStringLiteral("no such folder/points.csv");
        QTest::newRow("the curve's own file") << QStringLiteral("first.s1p");
    }
    void aCsvThatCannotBeWrittenNamesTheFile()
    {
        QFETCH(QString, name);
        loadFile("first.s1p", mixedSweep);
        const QString target = m_files->path(name);
        // QFAIL returns from the test when nothing is thrown. An exception of a type other than
        // std::runtime_error is not caught here and fails the test too.
        try {
            app::saveCsv({&curve(0)}, target, {curve(0).sourceFile()});
            QFAIL("no error");
        } catch (const std::runtime_error& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(app::shownFileName(name)), error.what());
        }
        // Checked for both rows, but it matters most for the second, where the target is the
        // measurement itself.
        QFile measurement(m_files->path("first.s1p"));
        QVERIFY(measurement.open(QIODevice::ReadOnly));
        QCOMPARE(measurement.readAll(), mixedSweep);
    }
};

// Makes the QApplication that widgets need and runs the slots. The .moc included after it holds
// the meta-object code of a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestCurves)
#include "tst_curves.moc"
