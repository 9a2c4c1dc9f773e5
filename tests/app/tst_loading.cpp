/*
 * Drives file loading with reads held back or made to fail at chosen points, then checks what
 * reaches the legend, the chart and the dialogs. Most tests install a read gate on the window's
 * load queue, call loadFiles, act on the window while a read is stuck in the gate, and then
 * release or stop it. The gate runs on the reading threads while the tests run on the window's
 * thread, so what they share is atomic or kept under a lock. A gate has to be in place before the
 * load it is meant to hold.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/loading/after_first_paint.h"
#include "app/loading/load_progress_panel.h"
#include "app/loading/load_queue.h"
#include "app/plot/series_colors.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/read_control.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>

using testsupport::dataLines;
using testsupport::waitForLoads;

namespace {

// Holds back the read of one file, as a file far larger than any test
// writes would, until it is released or asked to stop; other reads pass.
struct HeldRead {
    // The name is compared whole with what the gate receives, so it must be the same path that is
    // handed to loadFiles.
    explicit HeldRead(QString fileName) : heldFile(std::move(fileName)) {}

    const QString heldFile;
    // Set by the test and polled by the reading thread. Tests that cancel never set it, so there
    // the read can only end through a stop request.
    std::atomic<bool> released{false};
    // Becomes true only if the held read was waiting in the gate when the stop came.
    std::atomic<bool> stopSeen{false};
    // Counts reads let through the gate, not reads finished: it goes up before the file's content
    // is read.
    std::atomic<int> othersPassed{0};
};

// The gate keeps its own shared pointer, so the state lasts as long as either the gate or the test
// needs it, and a test can still look at it after the window is destroyed.
void holdRead(TfrmMain& window, const std::shared_ptr<HeldRead>& held)
{
    window.loads()->setReadGate([held](const QString& fileName, touchstone::ReadControl& control) {
        if (fileName != held->heldFile) {
            ++held->othersPassed;
            return;
        }
        // Polls once a millisecond. Without the stop check, a cancelled read that nobody releases
        // would stay in this loop for good.
        while (!held->released) {
            if (control.stopRequested) {
                held->stopSeen = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

} // namespace

// Files are read off the window's thread: the window keeps answering, and
// what is read still arrives in the order asked for.
class TestLoading : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    app::LegendPanel& legend() const { return *m_window->legend(); }
    // Label texts in legend order. They are the file names without folder or extension, so
    // first.s1p is listed as "first".
    QStringList legendNames() const
    {
        QStringList names;
        for (int i = 0; i < legend().count(); ++i)
            names << legend().entry(i)->label()->text();
        return names;
    }
    void dragOnChart(Qt::MouseButton button, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(chart(), button, Qt::NoModifier, from);
        QTest::mouseMove(chart(), to);
        QTest::mouseRelease(chart(), button, Qt::NoModifier, to);
    }

private slots:
    void laterFileReadFirstStillShowsSecond()
    {
        const QString first = m_files->write("first.s1p", dataLines({3e6, 30e6}));
        const QString second = m_files->write("second.s1p", dataLines({1e6, 54e6}));
        const auto held = std::make_shared<HeldRead>(first);
        holdRead(*m_window, held);

        m_window->loadFiles({first, second});
        // This shows only that the second file passed the gate; the wait after it gives its read
        // time to end and a wrongly early result time to show up.
        QTRY_COMPARE(held->othersPassed.load(), 1);
        // The second file is read by now, and waits for the first.
        QTest::qWait(200);
        QCOMPARE(legend().count(), 0);
        QVERIFY(m_window->isLoading());

        held->released = true;
        QVERIFY(waitForLoads(*m_window));
        QCOMPARE(legendNames(), QStringList({"first", "second"}));
        // Colours are handed out as curves are added, so index 0 for the held file shows that it
        // was also added first, not just sorted to the front afterwards.
        QCOMPARE(legend().entry(0)->colorIndex(), 0);
        QCOMPARE(legend().entry(1)->colorIndex(), 1);
        QCOMPARE(legend().entry(1)->series()->SeriesColor, app::seriesColor(1));
        // The frequency axis is the first file's.
        QCOMPARE(m_window->FXMin, 3.0);
        QCOMPARE(m_window->FXMax, 30.0);
    }

    void errorDialogsComeInTheOrderAsked()
    {
        const QString missing = m_files->path("missing.s1p");
        const QString bad = m_files->write("bad.s1p", dataLines({3e6}) + "4e6 0.2x 0\n");
        const QString good = m_files->write("good.s1p", dataLines({7e6, 8e6}));
        // The gate is reached before the file is found to be missing, so even a file that does not
        // exist can be held.
        const auto held = std::make_shared<HeldRead>(missing);
        holdRead(*m_window, held);
        testsupport::ErrorDialogsAnswered errors;

        m_window->loadFiles({missing, bad, good});
        QTRY_COMPARE(held->othersPassed.load(), 2);
        QTest::qWait(200);
        // The bad file has had time to fail by now, yet its error must wait behind the missing
        // file's.
        QCOMPARE(errors.texts(), QStringList());
        held->released = true;
        QVERIFY(waitForLoads(*m_window));

        QCOMPARE(errors.texts().size(), 2);
        QVERIFY2(errors.texts()[0].contains("missing.s1p"), qPrintable(errors.texts()[0]));
        QVERIFY2(errors.texts()[1].startsWith("\"0.2x\" is an invalid float (line 2 of bad.s1p)"),
                 qPrintable(errors.texts()[1]));
        // The bad file keeps the points before its bad line; OK went on.
        QCOMPARE(legendNames(), QStringList({"bad", "good"}));
    }

    // Memory running out names the file and offers to drop the files still
    // to come; the window stays usable meanwhile, its Cancel included.
    void lackOfMemoryNamesTheFileAndOffersToSkipTheRest_data()
    {
        // File b fails in each row, so it is never among the loaded ones. Only "No" lets c, d and
        // e follow a.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("skip") << "Yes" << QStringList{"a"};
        QTest::newRow("go on") << "No" << QStringList{"a", "c", "d", "e"};
        QTest::newRow("cancel while the error shows") << "Cancel" << QStringList{"a"};
    }
    void lackOfMemoryNamesTheFileAndOffersToSkipTheRest()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, loaded);
        QStringList files;
        for (const char* name : {"a", "b", "c", "d", "e"})
            files << m_files->write(QStringLiteral("%1.s1p").arg(name), dataLines({7e6, 8e6}));
        const QString hungry = files[1];
        // Thrown on the reading thread, in place of an allocation failing there; the error has to
        // be carried over to the window's thread to be shown.
        m_window->loads()->setReadGate([hungry](const QString& fileName, touchstone::ReadControl&) {
            if (fileName == hungry)
                throw std::bad_alloc();
        });
        QString errorText;
        // Starts as true so that the check below fails if the error box never appears.
        bool windowBlocked = true;
        QString question;
        // Has to be set up before the load starts, as the box opens while the test is waiting for
        // the load to end.
        testsupport::whenModalShows<QMessageBox>([&, answer](QMessageBox* box) {
            errorText = box->text();
            // With no active modal widget the box leaves the window open to input, which is what
            // lets the Cancel click below get through.
            windowBlocked = QApplication::activeModalWidget() != nullptr;
            if (answer == "Cancel") {
                // The progress bar shows once the load takes a while.
                if (QTest::qWaitFor([this] { return m_window->loadProgress()->isVisible(); }))
                    QTest::mouseClick(m_window->loadProgress()->cancelButton(), Qt::LeftButton);
            }
            QTest::keyClick(box, Qt::Key_Return);
            if (answer == "Cancel")
                return;
            // Set up after the error box is answered, so that it catches the question that follows
            // and not the same box again. The answer is copied because the outer handler may be
            // gone by the time this one runs.
            testsupport::whenModalShows<QMessageBox>([&question, answer](QMessageBox* asked) {
                question = asked->text();
                QTest::mouseClick(asked->button(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
            });
        });
        m_window->loadFiles(files);
        QVERIFY(waitForLoads(*m_window));
        QVERIFY2(errorText.startsWith("Unable to open file \"" + app::shownFileName(hungry) + "\": not enough memory"),
                 qPrintable(errorText));
        QVERIFY(!windowBlocked);
        // Of five files, a is loaded and b failed, which leaves c, d and e: 3 files. After Cancel
        // nothing remains to be skipped, so no question is asked.
        QCOMPARE(question, answer == "Cancel" ? QString() : QStringLiteral("Skip the remaining 3 files?"));
        QCOMPARE(legendNames(), loaded);
    }

    void chartAnswersDuringALoadAndCancelKeepsWhatWasLoaded_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void chartAnswersDuringALoadAndCancelKeepsWhatWasLoaded()
    {
        QFETCH(bool, byEscape);
        // Loaded before the gate is set, so there is a finished curve to zoom, hide and keep while
        // the next load hangs.
        m_window->loadFiles({m_files->write("kept.s1p", dataLines({1.8e6, 30e6}))});
        QVERIFY(waitForLoads(*m_window));
        QVERIFY(!m_window->loadProgress()->isVisible());
        const QString slow = m_files->write("slow.s1p", dataLines({5e6, 6e6}));
        const QString after = m_files->write("after.s1p", dataLines({7e6, 8e6}));
        const auto held = std::make_shared<HeldRead>(slow);
        holdRead(*m_window, held);

        m_window->loadFiles({slow, after});
        QVERIFY(m_window->isLoading());
        chart()->repaint();
        const QRect area = chart()->plotArea();
        // Dragging right and down with the left button zooms in on the rectangle.
        dragOnChart(Qt::LeftButton, area.topLeft() + QPoint(50, 50), area.topLeft() + QPoint(250, 200));
        QVERIFY(chart()->isZoomed());
        const chart::Interval zoomed = chart()->visibleX();
        // Dragging with the right button moves the view along: 80 pixels to the right brings lower
        // frequencies in, so the low end falls.
        dragOnChart(Qt::RightButton, area.center(), area.center() + QPoint(80, 0));
        QVERIFY(chart()->visibleX().lo < zoomed.lo);
        QTest::mouseClick(legend().entry(0)->label(), Qt::LeftButton);
        QVERIFY(!legend().entry(0)->isCurveShown());

        app::LoadProgressPanel* panel = m_window->loadProgress();
        QTRY_VERIFY(panel->isVisible());
        // QRect::bottom() is the last row inside the rectangle, so a panel flush with the foot of
        // a chart 400 pixels high gives 399.
        QCOMPARE(panel->geometry().bottom(), chart()->height() - 1);
        QCOMPARE(panel->findChild<QLabel*>()->text(), QStringLiteral("slow.s1p"));

        if (byEscape) {
            // Qt matches shortcuts only in the active window, so the key is sent once activation
            // is confirmed.
            QApplication::setActiveWindow(m_window.get());
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        }
        else
            QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
        // Checked with no wait in between: the cancel takes effect within the click or key press,
        // and the held read must have noticed the stop by the time that returns.
        QVERIFY(!m_window->isLoading());
        QVERIFY(held->stopSeen);
        QVERIFY(!panel->isVisible());
        // Lets anything already posted be delivered, so a late result from either file would show
        // up in the legend.
        QTest::qWait(100);
        QCOMPARE(legendNames(), QStringList({"kept"}));
        QVERIFY(chart()->isZoomed());
    }

    void clearPlotDuringALoadDropsWhatWasStillComing()
    {
        m_window->loadFiles({m_files->write("kept.s1p", dataLines({1.8e6, 30e6}))});
        QVERIFY(waitForLoads(*m_window));
        const QString slow = m_files->write("slow.s1p", dataLines({5e6, 6e6}));
        const auto held = std::make_shared<HeldRead>(slow);
        holdRead(*m_window, held);
        m_window->loadFiles({slow, m_files->write("after.s1p", dataLines({7e6, 8e6}))});
        QVERIFY(m_window->isLoading());

        // Clears the finished curve as well as the load, so unlike after a cancel, "kept" is gone
        // too.
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);
        QVERIFY(!m_window->isLoading());
        QVERIFY(held->stopSeen);
        QTest::qWait(100);
        QCOMPARE(legendNames(), QStringList());
        QCOMPARE(chart()->SeriesCount(), 0);
    }

    void closingTheWindowDuringALoadStopsTheRead()
    {
        const QString slow = m_files->write("slow.s1p", dataLines({5e6, 6e6}));
        const auto held = std::make_shared<HeldRead>(slow);
        holdRead(*m_window, held);
        m_window->loadFiles({slow});
        // Gives the read time to enter the gate; stopSeen is set only from inside it.
        QTest::qWait(50);
        QVERIFY(m_window->close());
        m_info.reset();
        m_window.reset();
        // There is no wait before this check, so the window's destruction must itself stop the
        // read and let it leave the gate.
        QVERIFY(held->stopSeen);
        // Nothing the read posted reaches the window that is gone.
        QTest::qWait(50);
    }

    void aQuickLoadNeverShowsTheProgress()
    {
        QVERIFY(!m_window->loadProgress()->isVisible());
        m_window->loadFiles({m_files->write("quick.s1p", dataLines({5e6, 6e6}))});
        QVERIFY(waitForLoads(*m_window));
        // Stays on after the load has ended, to catch a delayed showing of the progress that the
        // load failed to call off.
        QTest::qWait(400);
        QVERIFY(!m_window->loadProgress()->isVisible());
    }

    // A step that waits in a dialog lets reads end meanwhile; the files it
    // adds after that are still read before those queued after it.
    void filesAStepAddsAreReadBeforeThoseAfterIt()
    {
        QWidget parent;
        app::LoadQueue queue(&parent);
        std::mutex lock;
        QStringList started;
        // Names in this set wait in the gate; added2 and after3 are left out and pass straight
        // through.
        std::set<QString> held{"first", "after1", "after2", "added1"};
        // Notes each name as its read starts, then holds it until the name is released or a stop
        // is asked for. Several reading threads come through here, so both the list and the set
        // are used only under the lock, which is let go before sleeping so that release can take
        // it.
        queue.setReadGate([&](const QString& fileName, touchstone::ReadControl& control) {
            {
                const std::lock_guard<std::mutex> guard(lock);
                started << fileName;
            }
            while (!control.stopRequested) {
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    if (!held.count(fileName))
                        return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const auto release = [&](const QString& fileName) {
            const std::lock_guard<std::mutex> guard(lock);
            held.erase(fileName);
        };
        const auto startedNow = [&] {
            const std::lock_guard<std::mutex> guard(lock);
            return started;
        };
        // The readings are empty and applying them does nothing, since only the order in which
        // reads start matters here.
        const auto read = [](touchstone::ReadControl&) { return app::CurveFileReading{}; };
        const auto apply = [](app::CurveFileReading&) {};

        queue.addRead("first", read, apply);
        // Runs when first has been applied. By then after2 has taken the place first left, and it
        // stays held, so from here on a single place is free and the start order is fixed: added1
        // when after1 ends, added2 when added1 ends, and after3 last.
        queue.addStep([&] {
            queue.addRead("added1", read, apply);
            release("after1");
            // Waiting here runs the event loop inside the step, as a dialog would. The place
            // after1 gives up must go to added1, although after3 was queued earlier.
            QTRY_VERIFY(startedNow().contains("added1"));
            // Added after the event loop has run within the step, and still due ahead of after3.
            queue.addRead("added2", read, apply);
            release("added1");
        });
        queue.addRead("after1", read, apply);
        queue.addRead("after2", read, apply);
        queue.addRead("after3", read, apply);
        // These two start at once, in either order; each later one only
        // once a read has ended.
        QTRY_COMPARE(startedNow().size(), 2);
        QVERIFY(startedNow().contains("first"));
        release("first");
        // All six have started while after2 is still held, so the last reads went one by one
        // through the other place.
        QTRY_COMPARE(startedNow().size(), 6);
        release("after2");
        QTRY_VERIFY(!queue.isBusy());
        // Skips first and after1, whose order is open.
        QCOMPARE(startedNow().mid(2), QStringList({"after2", "added1", "added2", "after3"}));
    }

    void loadStartsOnlyOnceTheWindowIsPainted()
    {
        QWidget window;
        window.resize(200, 100);
        bool painted = false;
        bool ran = false;
        bool paintedWhenRun = false;
        // Sees the window's events before the window does and returns false to pass them on, so
        // painting goes ahead as usual.
        struct PaintWatch : QObject {
            bool& painted;
            explicit PaintWatch(bool& flag) : painted(flag) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                painted = painted || event->type() == QEvent::Paint;
                return false;
            }
        } watch(painted);
        window.installEventFilter(&watch);
        app::runAfterFirstPaint(&window, [&] {
            ran = true;
            // Copies the flag at the moment of the call; looking at it later would not tell which
            // came first.
            paintedWhenRun = painted;
        });
        // The event loop runs while the window is hidden, so a callback merely put off to the next
        // turn of the loop would already have run.
        QTest::qWait(20);
        QVERIFY(!ran);
        window.show();
        QTRY_VERIFY(ran);
        QVERIFY(paintedWhenRun);
    }
};

// Makes the QApplication that widgets need and runs the private slots as tests, each _data slot
// supplying the rows for the slot it is named after.
QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
