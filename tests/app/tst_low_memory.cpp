#include "app_test_support.h"
#include "failing_allocations.h"

#include "app/common/native_paths.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/text_lines.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

using testsupport::dataLines;

namespace {

// Allocations from this size on are the ones a curve's points make; smaller
// ones are Qt's own bookkeeping, whose failure no program can mend.
constexpr std::size_t curveSized = 4096;

std::vector<double> frequencies(const chart::TLineSeries& series)
{
    return series.xs().toVector();
}

QByteArray sweepOf(int points)
{
    QByteArray lines = "# MHz S RI R 50\n";
    for (int i = 0; i < points; ++i)
        lines += QByteArray::number(1.0 + i / double(points), 'f', 6) + " 0.2 0.1\n";
    return lines;
}

} // namespace

// When memory runs out part-way, a command fails whole: the old curve stays,
// the message names the file, and no handler lets the error end the program.
class TestLowMemory : public testsupport::WindowTest {
    Q_OBJECT
private slots:
    // A helper thread that runs out of memory leaves its pieces to the
    // calling thread, which reads the rest alone: the points are those one
    // thread reads, not an error.
    void readingGoesOnWithFewerThreadsWhenMemoryRunsShort()
    {
        // Many pieces, so that the helpers take some of them however busy
        // the machine is.
        const QString file = m_files->write("many.s1p", sweepOf(100000));
        touchstone::TextLines lines;
        touchstone::readTextFile(app::toPath(file), lines);
        touchstone::Sweep alone;
        touchstone::readSweepOnThreads(lines, {}, 1, alone, {});
        touchstone::ReadingPlan plan;
        plan.threads = 4;
        plan.pieceSize = 1024;
        plan.smallestShared = 0;
        // A machine too busy to let the helpers take a piece leaves nothing
        // to fail: then the read is tried again.
        bool failed = false;
        for (int attempt = 0; attempt < 10 && !failed; ++attempt) {
            touchstone::Sweep shared;
            testsupport::failAllocation(1, 1024, testsupport::FailingThreads::OthersOnly);
            try {
                touchstone::readSweepOnThreads(lines, {}, 1, shared, plan);
            } catch (const std::exception& error) {
                testsupport::stopFailingAllocations();
                QFAIL(error.what());
            }
            failed = testsupport::stopFailingAllocations();
            QCOMPARE(shared.points.size(), alone.points.size());
            QVERIFY(std::equal(shared.points.begin(), shared.points.end(), alone.points.begin(),
                               [](const auto& a, const auto& b) { return a.frequency == b.frequency && a.gamma == b.gamma; }));
        }
        QVERIFY(failed);
    }

    void reloadKeepsTheOldCurveWhereverMemoryRunsOut()
    {
        const QByteArray before = dataLines({3e6, 4e6, 5e6});
        const QByteArray after = sweepOf(5000);
        const QString file = m_files->write(QStringLiteral("sweep.s1p"), before);
        m_window->loadS1PFile(file);
        const chart::TLineSeries* series = m_window->Chart1->Series(0);
        const std::vector<double> oldPoints = frequencies(*series);
        testsupport::ErrorDialogsAnswered errors;

        int refused = 0;
        bool failedOnce = true;
        for (std::size_t ordinal = 1; failedOnce; ++ordinal) {
            m_files->write(QStringLiteral("sweep.s1p"), before);
            m_window->reloadFiles();
            QVERIFY(testsupport::waitForLoads(*m_window));
            QCOMPARE(frequencies(*series), oldPoints);
            m_files->write(QStringLiteral("sweep.s1p"), after);

            // The file is read and its points worked out off the window's thread.
            testsupport::failAllocation(ordinal, curveSized, testsupport::FailingThreads::Any);
            m_window->reloadFiles();
            QVERIFY(testsupport::waitForLoads(*m_window));
            failedOnce = testsupport::stopFailingAllocations();
            const QStringList shown = errors.take();
            if (!failedOnce) {
                QCOMPARE(series->Count(), std::size_t(5000));
                break;
            }
            // A reservation that fails is only a hint not taken: the reload
            // may still succeed. Otherwise the old curve stays whole.
            if (shown.isEmpty()) {
                QCOMPARE(series->Count(), std::size_t(5000));
                continue;
            }
            QCOMPARE(frequencies(*series), oldPoints);
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.constFirst().contains(QLatin1String("sweep.s1p")), qPrintable(shown.constFirst()));
            QVERIFY2(!shown.constFirst().contains(QLatin1String("bad_alloc")), qPrintable(shown.constFirst()));
            ++refused;
        }
        QVERIFY2(refused >= 1, "no allocation of the reload failed");
    }

    void viewSwitchKeepsTheViewWhereverMemoryRunsOut()
    {
        // A phase that wraps round at every point needs more room than the
        // VSWR curve's memory has.
        QByteArray wrapping = "# MHz S MA R 50\n";
        for (int i = 0; i < 5000; ++i)
            wrapping += QByteArray::number(1.0 + i / 5000.0, 'f', 6) + (i % 2 ? " 0.5 179\n" : " 0.5 -179\n");
        m_window->loadS1PFile(m_files->write(QStringLiteral("wrapping.s1p"), wrapping));
        const chart::TLineSeries* series = m_window->Chart1->Series(0);
        const std::vector<double> vswrPoints = frequencies(*series);
        const std::vector<double> vswrValues = series->ys().toVector();
        testsupport::ErrorDialogsAnswered errors;

        int refused = 0;
        bool failedOnce = true;
        for (std::size_t ordinal = 1; failedOnce; ++ordinal) {
            m_window->views()->setView(app::View::Vswr);
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            testsupport::failAllocation(ordinal, curveSized);
            QTest::keyClick(m_window.get(), Qt::Key_5, Qt::ControlModifier);
            failedOnce = testsupport::stopFailingAllocations();
            QTest::qWait(20);
            const QStringList shown = errors.take();
            if (m_window->views()->view() == app::View::Phase) {
                QCOMPARE(series->Count(), std::size_t(5000));
                QCOMPARE(series->breaks().size(), std::size_t(5000 - 1));
                continue;
            }
            // Refused whole: the VSWR curve as it was, and the user told.
            QCOMPARE(m_window->views()->view(), app::View::Vswr);
            QCOMPARE(frequencies(*series), vswrPoints);
            QCOMPARE(series->ys().toVector(), vswrValues);
            QCOMPARE(shown.size(), 1);
            ++refused;
        }
        QVERIFY2(refused >= 1, "no allocation of the switch failed");
    }

    void smithRepaintWhenAHelperRunsOutOfMemorySaysSo()
    {
        // Dense spirals, so that each curve keeps the reduction busy a while.
        for (int c = 0; c < 6; ++c) {
            QByteArray spiral = "# MHz S RI R 50\n";
            for (int i = 0; i < 20000; ++i) {
                const double t = i / 20000.0;
                const double radius = 0.2 + 0.7 * t + 0.01 * ((i * 7919 + c) % 13 - 6) / 6.0;
                spiral += QByteArray::number(1.0 + t, 'f', 6) + ' ' + QByteArray::number(radius * std::cos(40 * t + c))
                          + ' ' + QByteArray::number(radius * std::sin(40 * t + c)) + '\n';
            }
            m_window->loadS1PFile(m_files->write(QStringLiteral("spiral%1.s1p").arg(c), spiral));
        }
        QVERIFY(testsupport::waitForLoads(*m_window));
        m_window->views()->setView(app::View::Smith);
        chart::TChart* chart = m_window->Chart1;
        chart->setCurveReductionHelpers(1);
        testsupport::ErrorDialogsAnswered errors;

        // Each new size makes every thread that reduces ask for scratch space
        // of that size; the helper's request fails, whenever it gets a part.
        bool failedOnHelper = false;
        for (int grown = 1; grown <= 100 && !failedOnHelper; ++grown) {
            m_window->resize(m_window->size() + QSize(1, 1));
            testsupport::failAllocation(1, curveSized, testsupport::FailingThreads::OthersOnly);
            chart->repaint();
            failedOnHelper = testsupport::stopFailingAllocations();
            QCOMPARE(chart->paintedWhole(), !failedOnHelper);
        }
        QVERIFY2(failedOnHelper, "no helper ran out of memory");
        QVERIFY(errors.take().isEmpty());
        chart->repaint();
        QVERIFY(chart->paintedWhole());
    }

    void hoveringWhenMemoryRunsOutNeverEndsTheProgram()
    {
        // Out of order, so that the figures need memory of their own.
        QByteArray unordered = "# MHz S RI R 50\n";
        for (int i = 0; i < 5000; ++i)
            unordered += QByteArray::number(2.0 - i / 5000.0, 'f', 6) + " 0.2 0.1\n";
        m_window->loadS1PFile(m_files->write(QStringLiteral("unordered.s1p"), unordered));
        app::LegendEntry* entry = m_window->legend()->entry(0);
        QLabel* label = entry->label();
        testsupport::ErrorDialogsAnswered errors;

        int failures = 0;
        bool failedOnce = true;
        for (std::size_t ordinal = 1; failedOnce; ++ordinal) {
            // Figures are kept once made: a reload makes them anew each time.
            m_window->reloadFiles();
            QVERIFY(testsupport::waitForLoads(*m_window));
            QToolTip::hideText();
            testsupport::failAllocation(ordinal, 1024);
            const QPoint at = label->rect().center();
            QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
            QCoreApplication::sendEvent(label, &help);
            failedOnce = testsupport::stopFailingAllocations();
            QTest::qWait(20);
            const QStringList shown = errors.take();
            if (!failedOnce) {
                QVERIFY(QToolTip::text().contains(QLatin1String("Lowest VSWR")));
                break;
            }
            ++failures;
            const QString noMemory = QStringLiteral(
                "Not enough memory.\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
            QVERIFY2(shown == QStringList{noMemory} || (shown.isEmpty() && QToolTip::isVisible()),
                     qPrintable(shown.join('\n')));
        }
        QVERIFY2(failures >= 1, "no allocation of the tooltip failed");
    }
};

QTEST_MAIN(TestLowMemory)
#include "tst_low_memory.moc"
