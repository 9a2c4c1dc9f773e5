/*
 * Drives the program's main window, and the info window it opens, with simulated clicks and keys,
 * then checks the chart, axis ranges, legend, readout and error dialogs that result. Measurement
 * files are written to a scratch folder and mostly loaded through the open dialog, so parsing and
 * plotting are tested as the user meets them. The window, info window and file folder are members
 * inherited from the fixture class, while the layout tests build extra windows for a chosen
 * resolution. Modal dialogs block the call that opens them, so the code that inspects and closes
 * one has to be queued beforehand.
 */
#include "app_test_support.h"

#include "app/common/error_dialog.h"
#include "app/common/native_paths.h"
#include "app/files/open_files_dialog.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "app/plot/series_colors.h"
#include "app/window/ufrmInfo.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using testsupport::dataLines;
using testsupport::loadThroughDialog;
using testsupport::MeasurementFiles;

namespace {

// Borrowed pointers to one legend row's widgets, which the window keeps. Take a fresh list after a
// load or a clear instead of reusing an old one.
struct LegendEntry {
    QWidget* swatch;
    QLabel* label;
};

// Copies the rows in index order, so element i can be compared with the colour and name of the
// i-th loaded file.
std::vector<LegendEntry> legendEntries(const TfrmMain& window)
{
    std::vector<LegendEntry> entries;
    for (int i = 0; i < window.legend()->count(); ++i)
        entries.push_back({window.legend()->entry(i)->swatch(), window.legend()->entry(i)->label()});
    return entries;
}

// Whether the whole dialog, buttons included, can be seen at once.
bool fitsTheScreen(const testsupport::ErrorDialogSeen& seen)
{
    // Compares sizes, not positions: a dialog exactly as large as the screen still passes.
    return seen.size.width() <= seen.screenSize.width() && seen.size.height() <= seen.screenSize.height();
}

// Text for a failed size check, for example "dialog 420x900, screen 800x600".
QString sizes(const testsupport::ErrorDialogSeen& seen)
{
    return QStringLiteral("dialog %1x%2, screen %3x%4")
        .arg(seen.size.width())
        .arg(seen.size.height())
        .arg(seen.screenSize.width())
        .arg(seen.screenSize.height());
}

// Window frames are known only once a window has been shown, so a centred
// window may sit a frame's width off.
bool nearlySame(const QPoint& a, const QPoint& b)
{
    // The tolerance applies to x and y separately: (100, 100) and (102, 98) match, (100, 100) and
    // (103, 100) do not.
    return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
}

} // namespace

class TestMainWindow : public testsupport::WindowTest {
    Q_OBJECT
private:
    // Data rows shared by the tests that repeat at several resolutions. It stays out of the
    // private slots, because Qt Test would run it there as a test of its own. Against 96 dpi the
    // rows scale by 1, 1.25 and 1.5.
    static void screenResolutions()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("96 dpi") << 96.0;
        QTest::newRow("120 dpi") << 120.0;
        QTest::newRow("144 dpi") << 144.0;
    }

    // Writes the file first and hands the returned path to the open dialog, so a test can describe
    // its input as a name and raw bytes. Writing the same name again replaces the input of an
    // earlier load.
    void loadFile(const QString& name, const QByteArray& content)
    {
        loadThroughDialog(*m_window, m_files->write(name, content));
    }

private slots:
    void startsEmpty()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Load s1p-files and compare VSWR curves"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
        QVERIFY(!m_window->FPlotted);
        // The label is a child of the chart, so its position counts from the chart's corner. In
        // the 96 dpi layout the chart is 533 pixels high, so y = 548 lies below its bottom edge
        // and the placeholder text is clipped.
        QCOMPARE(m_window->lblInfo->parentWidget(), m_window->Chart1);
        QCOMPARE(m_window->lblInfo->text(), QStringLiteral("lblInfo"));
        QCOMPARE(m_window->lblInfo->pos(), QPoint(390, 548));
        QVERIFY(!m_info->isVisible());
        // The vertical axis is fixed at 1 to 20 before anything is loaded. VSWR cannot be less
        // than 1.
        const chart::AxisRange left = m_window->Chart1->leftRange();
        QCOMPARE(left.Min, 1.0);
        QCOMPARE(left.Max, 20.0);
        QVERIFY(left.UseMin && left.UseMax);
    }

    void loadPlotsTheFileThroughTheOpenDialog()
    {
        loadFile("dipole.s1p", "! 80/40 m\r\n# Hz S RI R 50\r\n" + dataLines({1.8e6, 7.1e6, 30e6}));

        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        const chart::TLineSeries* series = m_window->Chart1->Series(0);
        QCOMPARE(series->Title, QStringLiteral("dipole.s1p"));
        QCOMPARE(series->Count(), std::size_t(3));
        // Frequencies are read in Hz and plotted in MHz, so 7.1e6 becomes 7.1.
        QCOMPARE(series->XValue(1), 7.1);
        QCOMPARE(series->SeriesColor, app::seriesColor(0));
        QCOMPARE(series->LinePen.width(), 2);
        QVERIFY(!series->ShowPoints);
        QVERIFY(m_window->FPlotted);
        const chart::AxisRange bottom = m_window->Chart1->bottomRange();
        QCOMPARE(bottom.Min, 1.8);
        QCOMPARE(bottom.Max, 30.0);
        QVERIFY(bottom.UseMin && bottom.UseMax);
        // The buffer holds the comment and option lines as well as the data: 1 + 1 + 3 = 5.
        QCOMPARE(m_window->LineBuffer.size(), std::size_t(5));
    }

    void openDialogStartsInSampleFolderThenInTheLastFilesFolder()
    {
        const QString previousCurrent = QDir::currentPath();
        // The current folder belongs to the whole process, so it is restored even when a check
        // below returns early. Otherwise later tests would start in this test's folder.
        const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(previousCurrent); });
        QDir::setCurrent(m_files->folder());
        QDir().mkdir("S1Pfiles");
        // Read back instead of reusing the folder string, since the system may report the same
        // folder under another spelling, for instance with links resolved. The folder comparisons
        // below use canonical paths for the same reason.
        const QString current = QDir::currentPath();

        struct Shown {
            QString folder;
            QString title;
            QStringList filters;
            QString filter;
            QStringList selected;
            QString nameBox;
        };
        auto showDialog = [this] {
            Shown shown;
            // The timer is queued before the click, because the click does not return until the
            // dialog closes. It fires inside the dialog's own event loop. Capturing the local by
            // reference works because the click is still on the stack at that time.
            QTimer::singleShot(0, [&] {
                QFileDialog* dialog = m_window->OpenDialog1;
                QVERIFY(dialog && dialog->isVisible());
                // The object name "fileNameEdit" belongs to Qt's own file dialog. A native system
                // dialog has no such child, so this lookup depends on the Qt dialog being used.
                shown = {QDir(dialog->directory()).canonicalPath(), dialog->windowTitle(), dialog->nameFilters(),
                         dialog->selectedNameFilter(), dialog->selectedFiles(),
                         dialog->findChild<QLineEdit*>("fileNameEdit")->text()};
                // Cancelling ends the dialog's event loop and lets the click return. The series
                // counts checked after both calls show that a cancelled dialog loads nothing.
                dialog->reject();
            });
            QTest::mouseClick(m_window->btnLoad, Qt::LeftButton);
            return shown;
        };

        const Shown first = showDialog();
        QCOMPARE(first.folder, QDir(current + "/S1Pfiles").canonicalPath());
        QCOMPARE(first.title, QStringLiteral("Open existing file"));
        QCOMPARE(first.filters,
                 QStringList({"S1P files (*.s1p)", "Touchstone files (*.s1p *.s2p *.s3p *.s4p *.snp *.ts)",
                              "Analyser and model files (*.csv *.asd *.out *.nec.out *.cti *.txt)", "Sessions (*.vswr)",
                              "All files (*.*)"}));
        QCOMPARE(first.filter, QStringLiteral("S1P files (*.s1p)"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);

        QDir().mkdir("elsewhere");
        loadFile("elsewhere/vertical.s1p", dataLines({14e6}));
        // The dialog remembers the last folder by itself; loading from a subfolder must not move
        // the process's current folder.
        QCOMPARE(QDir::currentPath(), current);

        const Shown second = showDialog();
        QCOMPARE(second.folder, QDir(current + "/elsewhere").canonicalPath());
        QCOMPARE(second.selected, QStringList(m_files->path("elsewhere/vertical.s1p")));
        QCOMPARE(second.nameBox, m_files->path("elsewhere/vertical.s1p"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        // The one line is left from the file loaded before: cancelling the second dialog neither
        // clears nor refills the buffer.
        QCOMPARE(m_window->LineBuffer.size(), std::size_t(1));
    }

    void typedNameWithoutExtensionGetsOne()
    {
        // The file on disk has the extension, but the name given to the dialog does not. The
        // series title then proves that the completed name was opened.
        m_files->write("yagi.s1p", dataLines({144e6, 146e6}));
        loadThroughDialog(*m_window, m_files->path("yagi"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        QCOMPARE(m_window->Chart1->Series(0)->Title, QStringLiteral("yagi.s1p"));
    }

    void missingFileShowsTheErrorAndKeepsRunning()
    {
        const QString missing = m_files->path("gone.s1p");
        testsupport::ErrorDialogSeen seen;
        // Must come before the load, since the error dialog appears while the load is running. The
        // result is written into the local variable later, so that variable has to outlive the
        // dialog.
        testsupport::answerErrorDialog(seen, Qt::Key_Return);
        loadThroughDialog(*m_window, missing);

        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("tst_main_window"));
        // Only the start and the end of the message are compared. The reason in between is left
        // open, because its wording can depend on the system.
        QVERIFY2(seen.text.startsWith("Unable to open file \"" + app::shownFileName(missing) + "\": "), qPrintable(seen.text));
        QVERIFY(seen.text.endsWith(".\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program."));
        QCOMPARE(seen.buttons, QStringLiteral("Abort,OK"));
        QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
        QVERIFY(legendEntries(*m_window).empty());

        // A normal load afterwards shows that the failure left the window usable.
        loadFile("after.s1p", dataLines({14e6}));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
    }

    void brokenLineStopsThePlotButKeepsWhatWasRead()
    {
        testsupport::ErrorDialogSeen seen;
        testsupport::answerErrorDialog(seen, Qt::Key_Escape);
        loadFile("broken.s1p", dataLines({3e6, 4e6}) + "5e6 0.2x 0\r\n" + dataLines({6e6}));

        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("\"0.2x\" is an invalid float (line 3 of broken.s1p).\n\nPress OK to "
                                           "ignore and risk data corruption.\nPress Abort to kill the program."));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        QCOMPARE(m_window->Chart1->Series(0)->Count(), std::size_t(2));
        QCOMPARE(legendEntries(*m_window).size(), std::size_t(1));
        // What was read is the first file: it fixes the axis, and a wider
        // second file does not move it.
        QVERIFY(m_window->FPlotted);
        // The range comes from the two points read before the error, 3 and 4 MHz. The next file
        // spans 1 to 30 MHz but counts as a second file, so the axis limits stay at 3 and 4.
        QCOMPARE(m_window->FXMin, 3.0);
        QCOMPARE(m_window->FXMax, 4.0);
        loadFile("wider.s1p", dataLines({1e6, 30e6}));
        const chart::AxisRange bottom = m_window->Chart1->bottomRange();
        QVERIFY(bottom.UseMin && bottom.UseMax);
        QCOMPARE(bottom.Min, 3.0);
        QCOMPARE(bottom.Max, 4.0);
    }

    // A file that fails as a whole (gone, changed while read, no memory)
    // reaches the window as an error with nothing read.
    void firstFileThatFailsWholeSetsNoAxis()
    {
        testsupport::ErrorDialogsAnswered errors;
        // Goes to the loader directly, without the open dialog. The results are checked after
        // waiting for the loads to finish.
        m_window->loadFiles({m_files->path("gone.s1p")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts().size(), 1);
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
        QVERIFY(!m_window->FPlotted);
        // The failed file left the plotted flag unset, so this one counts as the first and sets
        // the axis to 10 and 12. Had the failure set the flag, the axis would have stayed without
        // a real range.
        loadFile("next.s1p", dataLines({10e6, 12e6}));
        QCOMPARE(m_window->Chart1->bottomRange().Min, 10.0);
        QCOMPARE(m_window->Chart1->bottomRange().Max, 12.0);
    }

    void fileThatFailsWholePlotsNothingOfIt()
    {
        loadFile("first.s1p", dataLines({3e6, 4e6}));
        testsupport::ErrorDialogsAnswered errors;
        m_window->loadFiles({m_files->path("gone.s1p")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts().size(), 1);
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        // Carries out deletions still pending from deleteLater, so the legend is counted in its
        // settled state. One row must remain, for the file that loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(legendEntries(*m_window).size(), std::size_t(1));
        QVERIFY(m_window->FPlotted);
    }

    // The message reaches the dialog whole, short and on the screen, whatever
    // the bad input holds.
    void errorNamesFileAndLineAndShowsTheInputWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The length is given because the text contains a NUL, where a plain literal would be cut
        // off. It is 16 bytes for the option line plus 19 for the data line, 35 in total. The
        // message must show the NUL as a visible \0 and keep the characters after it.
        QTest::newRow("NUL in a field")
            << QByteArray("# Hz S RI R 50\r\n14000000\0.5 0.2 0\r\n", 35)
            << QStringLiteral("\"14000000\\0.5\" is an invalid float (line 2 of bad.s1p)");
        QTest::newRow("megabyte field")
            << dataLines({1e6}) + QByteArray(1 << 20, '7') + " 0 0\r\n"
            << "\"" + QString(60, QLatin1Char('7')) + QChar(0x2026) + "\" is an invalid float (line 2 of bad.s1p)";
        QTest::newRow("option line")
            << QByteArray("! sweep\r\n# Hz S\x1b RI\r\n")
            << QStringLiteral("Unsupported option line \"# Hz S\\x1B RI\": unknown word \"S\\x1B\" "
                              "(line 2 of bad.s1p)");
        // Byte E5 followed by a plain letter is not valid UTF-8, so the message shows its hex
        // value instead of a replacement character.
        QTest::newRow("not UTF-8")
            << QByteArray("1e6 0 0\r\n1e6 0 m\xe5l\r\n")
            << QStringLiteral("\"m\\xE5l\" is an invalid float (line 2 of bad.s1p)");
    }
    void errorNamesFileAndLineAndShowsTheInputWhole()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        testsupport::ErrorDialogSeen seen;
        testsupport::answerErrorDialog(seen, Qt::Key_Return);
        loadFile("bad.s1p", content);

        QVERIFY(seen.shown);
        QCOMPARE(seen.text,
                 message + ".\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
        QVERIFY2(fitsTheScreen(seen), qPrintable(sizes(seen)));
        // Holds for the rows that fail before any point is read too: a file that breaks on its
        // content still gets a series, unlike one that cannot be opened.
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
    }

    void reloadErrorNamesFileAndLine()
    {
        loadFile("sweep.s1p", dataLines({3e6, 4e6}));
        // Replaces the file behind the loaded curve, with one good line followed by a bad one.
        m_files->write("sweep.s1p", dataLines({3e6}) + "4e6 0.2x 0\r\n");
        testsupport::ErrorDialogSeen seen;
        testsupport::answerErrorDialog(seen, Qt::Key_Return);
        // Keyboard shortcuts act in the active window, so the window is activated before F5 is
        // sent.
        QApplication::setActiveWindow(m_window.get());
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));

        QTRY_VERIFY(seen.shown);
        QVERIFY2(seen.text.startsWith("\"0.2x\" is an invalid float (line 2 of sweep.s1p).\n\n"),
                 qPrintable(seen.text));
        // The new content yields one good point before the error, so a count of two means the old
        // curve was kept and not replaced by a partial one.
        QCOMPARE(m_window->Chart1->Series(0)->Count(), std::size_t(2));
    }

    // Opening errors quote the whole path, which may have no blank to break
    // at; the dialog must still fit the screen with its buttons.
    void errorDialogFitsTheScreen_data()
    {
        QTest::addColumn<QString>("message");
        // 4000 letters without a space or separator give word wrapping nowhere to break. The next
        // row tests height instead, with 500 short lines.
        QTest::newRow("long path") << "Unable to open file \"/" + QString(4000, QLatin1Char('d')) + "\": Not found";
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(500);
    }
    void errorDialogFitsTheScreen()
    {
        QFETCH(QString, message);
        testsupport::ErrorDialogSeen seen;
        testsupport::answerErrorDialog(seen, Qt::Key_Return);
        // Calls the dialog directly, so the size check does not depend on how a file happens to
        // fail. The answer is queued first because the call waits for the dialog to close.
        app::showErrorDialog(m_window.get(), message);
        QVERIFY(seen.shown);
        QVERIFY2(fitsTheScreen(seen), qPrintable(sizes(seen)));
    }

    void firstFileSetsTheFrequencyRange_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("shownLo");
        QTest::addColumn<double>("shownHi");
        // Min and max are the frequencies of the first and last points, not the smallest and
        // largest. The shown limits are what the chart makes of them, always in rising order.
        QTest::newRow("ascending") << dataLines({1.8e6, 14e6, 30e6}) << 1.8 << 30.0 << 1.8 << 30.0;
        // A falling sweep stores 30 as minimum and 1.8 as maximum; the chart still shows 1.8 to
        // 30.
        QTest::newRow("descending") << dataLines({30e6, 14e6, 1.8e6}) << 30.0 << 1.8 << 1.8 << 30.0;
        // First and last points give 7 and 5, yet the view covers the data from 2 to 9, so no
        // point lies outside it.
        QTest::newRow("unordered") << dataLines({7e6, 2e6, 9e6, 5e6}) << 7.0 << 5.0 << 2.0 << 9.0;
        // A range of zero width is widened by 1 on both sides: 14.2 becomes 13.2 to 15.2.
        QTest::newRow("single point") << dataLines({14.2e6}) << 14.2 << 14.2 << 13.2 << 15.2;
        // A reflection of 1 + 0i has magnitude 1, where VSWR is infinite, so the point is not
        // accepted. The range stays 0 to 0, shown as -1 to 1, and the file still counts as
        // plotted.
        QTest::newRow("no accepted point") << QByteArray("! nothing\r\n14e6 1 0\r\n") << 0.0 << 0.0 << -1.0 << 1.0;
    }
    void firstFileSetsTheFrequencyRange()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, shownLo);
        QFETCH(double, shownHi);
        loadFile("first.s1p", content);
        QVERIFY(m_window->FPlotted);
        QCOMPARE(m_window->Chart1->bottomRange().Min, min);
        QCOMPARE(m_window->Chart1->bottomRange().Max, max);
        // The chart is painted at once, so the visible range read next reflects the new data.
        m_window->Chart1->repaint();
        QCOMPARE(m_window->Chart1->visibleX().lo, shownLo);
        QCOMPARE(m_window->Chart1->visibleX().hi, shownHi);
    }

    void widerSecondFileWidensTheViewAndClearKeepsTheRange()
    {
        loadFile("a.s1p", dataLines({3e6, 30e6}));
        loadFile("b.s1p", dataLines({1e6, 54e6}));
        // Two ranges are kept apart: the axis limits stay as the first file set them, 3 to 30,
        // while the visible range grows to take in the second file, 1 to 54.
        QCOMPARE(m_window->Chart1->bottomRange().Min, 3.0);
        QCOMPARE(m_window->Chart1->bottomRange().Max, 30.0);
        m_window->Chart1->repaint();
        QCOMPARE(m_window->Chart1->visibleX().lo, 1.0);
        QCOMPARE(m_window->Chart1->visibleX().hi, 54.0);

        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
        QVERIFY(!m_window->FPlotted);
        // Clearing resets the plotted flag but not the stored limits, so the empty chart falls
        // back to 3 to 30. With the flag reset, the next file sets new limits.
        QCOMPARE(m_window->FXMin, 3.0);
        QCOMPARE(m_window->FXMax, 30.0);
        m_window->Chart1->repaint();
        QCOMPARE(m_window->Chart1->visibleX().lo, 3.0);
        QCOMPARE(m_window->Chart1->visibleX().hi, 30.0);

        loadFile("c.s1p", dataLines({10e6, 12e6}));
        QCOMPARE(m_window->Chart1->bottomRange().Min, 10.0);
        QCOMPARE(m_window->Chart1->bottomRange().Max, 12.0);
    }

    void paletteWrapsAtTheTwentyFirstCurveAndRestartsAfterClear()
    {
        const QString path = m_files->write("same.s1p", dataLines({14e6}));
        // Loading the same path repeatedly adds a new curve each time, so one file is enough to
        // run through the palette.
        for (int i = 0; i < 21; ++i)
            loadThroughDialog(*m_window, path);
        QCOMPARE(m_window->Chart1->SeriesCount(), 21);
        // Index 19 is the last of 20 colours. Index 20 wraps to the first, as 20 mod 20 = 0, and
        // the load after a clear starts from that colour again.
        QCOMPARE(m_window->Chart1->Series(19)->SeriesColor, QColor(28, 26, 228));
        QCOMPARE(m_window->Chart1->Series(20)->SeriesColor, QColor(227, 206, 166));

        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        loadThroughDialog(*m_window, path);
        QCOMPARE(m_window->Chart1->Series(0)->SeriesColor, QColor(227, 206, 166));
    }

    void legendListsEveryFileAndClearEmptiesIt()
    {
        loadFile("antenna.s1p", dataLines({14e6}));
        loadFile("a.b.s1p", dataLines({14e6}));
        // A file without points still takes a row and a colour, so row number and colour index
        // stay in step for the files after it.
        loadFile("R&S.s1p", "! no points\r\n");
        // Windows refuses a colon in a file name.
#ifdef Q_OS_WIN
        const char* timed = "dipole 10.30";
#else
        const char* timed = "dipole 10:30";
#endif
        loadFile(QString::fromLatin1(timed) + ".s1p", dataLines({14e6}));

        const auto entries = legendEntries(*m_window);
        QCOMPARE(entries.size(), std::size_t(4));
        // Rows are 28 pixels apart: 6, 34, 62, 90. The label sits 2 pixels above its swatch's top.
        const int swatchTops[] = {6, 34, 62, 90};
        // Only the final extension is dropped, so "a.b.s1p" is listed as "a.b". The ampersand must
        // appear as typed.
        const char* names[] = {"antenna", "a.b", "R&S", timed};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].swatch->geometry(), QRect(10, swatchTops[i], 35, 4));
            QCOMPARE(entries[i].swatch->palette().color(QPalette::Window), app::seriesColor(static_cast<int>(i)));
            QVERIFY(entries[i].label);
            QCOMPARE(entries[i].label->text(), QString::fromLatin1(names[i]));
            QCOMPARE(entries[i].label->pos(), QPoint(50, swatchTops[i] - 2));
            // Plain text keeps a file name that looks like markup from being rendered as
            // formatting.
            QCOMPARE(entries[i].label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(m_window->pnlLegend->palette().color(QPalette::Window), QColor(Qt::white));

        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QVERIFY(legendEntries(*m_window).empty());
        loadFile("next.s1p", dataLines({14e6}));
        QCOMPARE(legendEntries(*m_window).front().swatch->y(), 6);
    }

    void clearEmptiesTheReadout()
    {
        loadFile("a.s1p", dataLines({3e6, 30e6}));
        // Hovering over the plot fills the readout, which the check below confirms; without it,
        // the empty text after the clear would prove nothing.
        testsupport::hoverTo(m_window->Chart1, m_window->Chart1->plotArea().center());
        QVERIFY(!m_window->lblInfo->text().isEmpty());
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QCOMPARE(m_window->lblInfo->text(), QString());
    }

    void layoutFollowsTheScreenResolutionAndTheAnchors_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("grow");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("chart");
        QTest::addColumn<QRect>("legend");
        QTest::addColumn<QRect>("load");
        QTest::addColumn<QRect>("clear");
        QTest::addColumn<QRect>("info");
        QTest::addColumn<QRect>("exit");
        // A default QSize is invalid, which the test takes to mean that the window is not resized.
        QTest::newRow("96 dpi") << 96.0 << QSize() << QSize(1129, 584) << QRect(6, 6, 966, 533)
                                << QRect(973, 17, 144, 498) << QRect(19, 550, 75, 25) << QRect(102, 550, 75, 25)
                                << QRect(185, 550, 75, 25) << QRect(1042, 550, 75, 25);
        // Sizes are the 96 dpi values times 1.25, with halves rounded to the even number: the
        // chart's width 966 gives 1207.5 and becomes 1208, while the legend's height 498 gives
        // 622.5 and becomes 622. Rounding halves up would fail this row.
        QTest::newRow("120 dpi") << 120.0 << QSize() << QSize(1411, 730) << QRect(8, 8, 1208, 666)
                                 << QRect(1216, 21, 180, 622) << QRect(24, 688, 94, 31) << QRect(128, 688, 94, 31)
                                 << QRect(231, 688, 94, 31) << QRect(1302, 688, 94, 31);
        // Growing by 200 x 100 shows the anchors. The chart takes up both amounts, the legend
        // moves right by 200 and grows 100 taller, the buttons move down by 100, and the exit
        // button also moves right by 200.
        QTest::newRow("96 dpi, enlarged") << 96.0 << QSize(200, 100) << QSize(1329, 684) << QRect(6, 6, 1166, 633)
                                          << QRect(1173, 17, 144, 598) << QRect(19, 650, 75, 25)
                                          << QRect(102, 650, 75, 25) << QRect(185, 650, 75, 25)
                                          << QRect(1242, 650, 75, 25);
    }
    void layoutFollowsTheScreenResolutionAndTheAnchors()
    {
        QFETCH(double, dpi);
        QFETCH(QSize, grow);
        QFETCH(QSize, client);
        TfrmMain window(dpi);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (grow.isValid())
            window.resize(window.size() + grow);
        // Retried because the window system may apply a resize a little later. The geometry checks
        // below rely on the final size.
        QTRY_COMPARE(window.size(), client);
        QTEST(window.Chart1->geometry(), "chart");
        QTEST(window.pnlLegend->geometry(), "legend");
        QTEST(window.btnLoad->geometry(), "load");
        QTEST(window.Button2->geometry(), "clear");
        QTEST(window.btnInfo->geometry(), "info");
        QTEST(window.Button1->geometry(), "exit");
        QCOMPARE(window.btnLoad->text(), QStringLiteral("Load s1p"));
        QCOMPARE(window.Button2->text(), QStringLiteral("Clear plot"));
        QCOMPARE(window.btnInfo->text(), QStringLiteral("Info"));
        QCOMPARE(window.Button1->text(), QStringLiteral("Exit"));
    }

    // Shrunk where the screen is smaller than the designed window, frame and
    // title bar inside the work area, and the anchors follow.
    void windowFitsTheScreen_data() { screenResolutions(); }
    void windowFitsTheScreen()
    {
        QFETCH(double, dpi);
        TfrmMain window(dpi);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect area = window.screen()->availableGeometry();
        // Uses the frame geometry, which includes the title bar, and retries until the frame is
        // known and the window has settled.
        QTRY_VERIFY2(area.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())
                                    .arg(area.width())
                                    .arg(area.height())));
        const QWidget* const controls[] = {window.Button1, window.pnlLegend, window.Chart1};
        for (const QWidget* control : controls)
            QVERIFY2(window.rect().contains(control->geometry()), qPrintable(control->objectName()));
    }

    // However small the user drags it, the buttons stay apart and the chart
    // and legend keep room.
    void smallestWindowKeepsTheControlsApart_data() { screenResolutions(); }
    void smallestWindowKeepsTheControlsApart()
    {
        QFETCH(double, dpi);
        TfrmMain window(dpi);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Smaller than the minimum, so Qt holds the window at its minimum size and the checks
        // below run on the tightest layout.
        window.resize(150, 100);
        QTRY_COMPARE(window.size(), window.minimumSize());

        const QWidget* buttons[] = {window.btnLoad, window.Button2, window.btnInfo, window.Button1};
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            QVERIFY(window.rect().contains(buttons[i]->geometry()));
            // Starting at i + 1 compares each pair once and never a button with itself: 3 + 2 + 1
            // = 6 pairs.
            for (std::size_t j = i + 1; j < std::size(buttons); ++j) {
                QVERIFY2(!buttons[i]->geometry().intersects(buttons[j]->geometry()),
                         qPrintable(buttons[i]->objectName() + " on " + buttons[j]->objectName()));
            }
        }
        // The designed layout lets the legend overlap the chart's last column.
        QVERIFY(window.pnlLegend->x() >= window.Chart1->geometry().right());
        // QRect's bottom is the last row inside the rectangle, top + height - 1, so strictly less
        // means the two share no row.
        QVERIFY(window.Chart1->geometry().bottom() < window.btnLoad->geometry().top());
        window.Chart1->repaint();
        QVERIFY(window.Chart1->plotArea().width() >= window.Chart1->width() / 2);
        QVERIFY(window.Chart1->plotArea().height() >= window.Chart1->height() / 2);
        // With 25 pixel buttons, the legend must keep a height of at least 100.
        QVERIFY(window.pnlLegend->height() >= 4 * window.btnLoad->height());
    }

    void infoWindowIsModalAndKeepsEdits()
    {
        QCOMPARE(m_info->windowTitle(), QStringLiteral("Some short info"));
        QCOMPARE(m_info->size(), QSize(524, 390));
        QVERIFY(m_info->windowFlags().testFlag(Qt::Tool));
        const QString expected = QString::fromUtf8(
            "Dessverre, lite info å finne her.....\n"
            "\n"
            "Programmet er laget for å lese inn S1P-filer, kalkulere VSWR og plotte resultatet grafisk.\n"
            "Egentlig mulig å visualisere uendelig mange S1P-filer, men det er bare 20 unike farger og visning av "
            "samme antall filnavn\n"
            "For å \"zoom in\", sett musepeker på ønsket punkt, hold venstre musetast nede og dra ut en ønsket "
            "firkant. Går tilbake til normal visning ved å klikke i området.");
        QCOMPARE(m_info->Memo1->toPlainText(), expected);

        // Small enough for both windows to fit on the offscreen screen (800 x 600).
        m_window->setGeometry(20, 20, 700, 560);
        bool wasModal = false;
        QPoint firstCentre;
        // Runs inside the info window's modal loop, started by the click below, which returns once
        // the window is closed. The text is edited and the window moved away before closing, so
        // the second opening can show what is kept and what is reset.
        QTimer::singleShot(0, [&] {
            wasModal = QApplication::activeModalWidget() == m_info.get();
            firstCentre = m_info->frameGeometry().center();
            m_info->Memo1->appendPlainText("73 de LA1ABC");
            m_info->move(0, 0);
            m_info->close();
        });
        QTest::mouseClick(m_window->btnInfo, Qt::LeftButton);
        QVERIFY(wasModal);
        QVERIFY(!m_info->isVisible());
        QVERIFY(nearlySame(firstCentre, m_window->frameGeometry().center()));

        // The main window moves between the openings, so the info window passes only if it is
        // centred afresh instead of returning to its old place or to the corner it was moved to.
        m_window->move(60, 30);
        QPoint centreWhenShown;
        QString textWhenShown;
        QTimer::singleShot(0, [&] {
            centreWhenShown = m_info->frameGeometry().center();
            textWhenShown = m_info->Memo1->toPlainText();
            m_info->close();
        });
        QTest::mouseClick(m_window->btnInfo, Qt::LeftButton);
        QVERIFY(textWhenShown.endsWith("73 de LA1ABC"));
        QVERIFY(nearlySame(centreWhenShown, m_window->frameGeometry().center()));
    }

    void escapeLeavesTheInfoWindowOpen()
    {
        bool openAfterEscape = false;
        QString typed;
        QTimer::singleShot(0, [&] {
            // Escape is sent to the window first, then to the memo with and without Shift, since
            // the focused editor receives keys before the window does.
            QTest::keyClick(m_info.get(), Qt::Key_Escape);
            m_info->Memo1->setFocus();
            QTest::keyClicks(m_info->Memo1, "x");
            QTest::keyClick(m_info->Memo1, Qt::Key_Escape);
            QTest::keyClick(m_info->Memo1, Qt::Key_Escape, Qt::ShiftModifier);
            // Lets a close that was merely queued take effect before the visibility is read;
            // otherwise the check could pass too early.
            QCoreApplication::processEvents();
            openAfterEscape = m_info->isVisible() && QApplication::activeModalWidget() == m_info.get();
            typed = m_info->Memo1->toPlainText();
            m_info->close();
        });
        QTest::mouseClick(m_window->btnInfo, Qt::LeftButton);
        QVERIFY(openAfterEscape);
        // The typed letter proves that the keys reached the memo, so the Escape presses were
        // really delivered there.
        QVERIFY(typed.contains(QLatin1Char('x')));
        QVERIFY(!m_info->isVisible());
    }

    void localeChangeRereadsTheSystemNumberFormat()
    {
        const QLocale system = QLocale::system();
        // Chooses a locale whose decimal sign differs from the system's: with a comma the C locale
        // and its point, otherwise German and its comma. If both were the same, the test could not
        // tell whether the format was read again.
        const QLocale other = system.decimalPoint() == QLatin1String(",") ? QLocale::c()
                                                                          : QLocale(QLocale::German, QLocale::Germany);
        m_window->applyLocale(other);
        QVERIFY(m_window->numberFormat().decimalSeparator != system.decimalPoint().at(0).toLatin1());

        QEvent localeChange(QEvent::LocaleChange);
        // sendEvent delivers the event before it returns, so the format can be compared straight
        // away.
        QCoreApplication::sendEvent(m_window.get(), &localeChange);
        QCOMPARE(m_window->numberFormat().decimalSeparator, system.decimalPoint().at(0).toLatin1());
    }

    void exitEndsTheEventLoopWithCodeZero()
    {
        // The click is queued so that it happens once the event loop runs; a quit requested before
        // exec has no effect, and the loop would then never end.
        QTimer::singleShot(0, m_window->Button1, &QPushButton::click);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// Creates the application object and runs the private slots as tests. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
