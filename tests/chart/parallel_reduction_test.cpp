#include "chart/parallel_reduction.h"

#include <QDir>
#include <QtTest>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numeric>
#include <thread>
#include <vector>

using chart::CoveredPixels;
using chart::ParallelReduction;
using chart::Polylines;

namespace {

// The kernel can list a thread a moment after a join of it returned (it wakes
// the joiner before it drops the thread), so counts are compared with QTRY_.
int threadsListed()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Helpers that reduced a part and have not ended: a thread_local's destructor
// runs as its thread ends, before a join of that thread returns.
std::atomic<int> helpersRunning{0};

struct HelperLife {
    HelperLife() { ++helpersRunning; }
    ~HelperLife()
    {
        // Lingers, so that a helper the run did not join is still seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        --helpersRunning;
    }
};

void noteHelper()
{
    thread_local HelperLife life;
}

// A flag one thread raises and another waits for, at most a while, so that a
// fault makes the test fail rather than hang.
class Signal {
public:
    void raise()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_raised = true;
        }
        m_changed.notify_all();
    }
    bool waitFor(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_raised; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_raised = false;
};

// What a part reduces to: one line that names the part.
void reduceToItsNumber(std::size_t part, Polylines& out)
{
    out.startLine();
    out.append(QPointF(double(part), -double(part)));
}

bool namesPart(const Polylines& reduced, std::size_t part)
{
    // Asks for exactly one line of one point, so lines left in a reused buffer are noticed as well
    // as a wrong part.
    return reduced.lineCount() == 1 && reduced.lineLength(0) == 1 && reduced.line(0)[0] == QPointF(part, -double(part));
}

} // namespace

class ParallelReductionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_threadsAtStart = threadsListed(); }
    void everyPartIsTakenOnceInOrderOnTheCallersThread_data();
    void everyPartIsTakenOnceInOrderOnTheCallersThread();
    void helpersReduceWhileTheCallerIsBusy();
    void anErrorEndsTheRunWithTheHelpersJoined_data();
    void anErrorEndsTheRunWithTheHelpersJoined();

private:
    int m_threadsAtStart = 0;
};

void ParallelReductionTest::everyPartIsTakenOnceInOrderOnTheCallersThread_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<int>("parts");
    QTest::newRow("one thread") << 0 << 40;
    QTest::newRow("one helper") << 1 << 40;
    QTest::newRow("three helpers, many parts") << 3 << 500;
    // Some helpers find no work here and must still finish.
    QTest::newRow("more helpers than parts") << 5 << 2;
    QTest::newRow("one part") << 2 << 1;
    // The run must return without calling either callback, as there is no part to name.
    QTest::newRow("no parts") << 2 << 0;
}

void ParallelReductionTest::everyPartIsTakenOnceInOrderOnTheCallersThread()
{
    QFETCH(int, helpers);
    QFETCH(int, parts);
    ParallelReduction reduction;
    reduction.setHelperThreads(helpers);
    const std::thread::id caller = std::this_thread::get_id();
    // Twice, so that the buffers kept from the first run are found empty.
    for (int run = 0; run < 2; ++run) {
        // Sized once at the start, since atomics can be neither copied nor moved. They are atomic
        // because several threads may count at the same time.
        std::vector<std::atomic<int>> reduced(static_cast<std::size_t>(parts));
        // Written by the taking callback alone, so no lock is needed as long as that stays on the
        // caller's thread, which allOnCaller checks.
        std::vector<std::size_t> taken;
        bool allOnCaller = true;
        bool allNamed = true;
        reduction.run(
            std::size_t(parts),
            [&](std::size_t part, CoveredPixels&, Polylines& out) {
                // Uneven work, so that parts get ready out of order.
                if (part % 7 == 3)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                reduceToItsNumber(part, out);
                ++reduced[part];
            },
            [&](std::size_t part, const Polylines& lines) {
                allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
                allNamed = allNamed && namesPart(lines, part);
                taken.push_back(part);
            });
        std::vector<std::size_t> inOrder(static_cast<std::size_t>(parts));
        std::iota(inOrder.begin(), inOrder.end(), std::size_t(0));
        // Compares the whole sequence, so a lost, repeated or swapped part fails here.
        QCOMPARE(taken, inOrder);
        QVERIFY(allOnCaller);
        QVERIFY(allNamed);
        // A part reduced twice could still be taken once, so the reductions are counted
        // separately.
        for (const std::atomic<int>& count : reduced)
            QCOMPARE(count.load(), 1);
    }
}

void ParallelReductionTest::helpersReduceWhileTheCallerIsBusy()
{
    ParallelReduction reduction;
    reduction.setHelperThreads(1);
    const std::thread::id caller = std::this_thread::get_id();
    Signal helperReduced;
    bool callerSawHelper = true;
    // The caller's own part waits for a helper's: without helpers it times out.
    reduction.run(
        2,
        [&](std::size_t part, CoveredPixels&, Polylines& out) {
            // With two parts and one helper, the caller can finish a part just when the helper has
            // begun the other. If the caller had to do both, the wait would time out and give
            // false. Should the helper do both, the flag stays true.
            if (std::this_thread::get_id() == caller)
                callerSawHelper = callerSawHelper && helperReduced.waitFor();
            else
                helperReduced.raise();
            reduceToItsNumber(part, out);
        },
        [](std::size_t, const Polylines&) {});
    QVERIFY(callerSawHelper);
}

void ParallelReductionTest::anErrorEndsTheRunWithTheHelpersJoined_data()
{
    QTest::addColumn<int>("helpers");
    QTest::addColumn<bool>("inTake");
    QTest::newRow("reducing on one thread") << 0 << false;
    QTest::newRow("reducing on a helper") << 1 << false;
    QTest::newRow("reducing on one of three helpers") << 3 << false;
    QTest::newRow("taking, with helpers") << 2 << true;
}

void ParallelReductionTest::anErrorEndsTheRunWithTheHelpersJoined()
{
    QFETCH(int, helpers);
    QFETCH(bool, inTake);
    constexpr std::size_t parts = 200;
    constexpr std::size_t failing = 20;
    ParallelReduction reduction;
    reduction.setHelperThreads(helpers);
    const std::thread::id caller = std::this_thread::get_id();
    Signal failed;
    std::mutex failedPartsMutex;
    std::vector<std::size_t> failedParts;
    std::vector<std::size_t> taken;
    bool thrown = false;
    try {
        reduction.run(
            parts,
            [&](std::size_t part, CoveredPixels&, Polylines& out) {
                // With helpers, only a helper fails, and the caller waits for it.
                const bool onHelper = std::this_thread::get_id() != caller;
                if (onHelper)
                    noteHelper();
                if (!inTake && part >= failing && (helpers == 0 || onHelper)) {
                    {
                        std::lock_guard<std::mutex> lock(failedPartsMutex);
                        failedParts.push_back(part);
                    }
                    failed.raise();
                    throw std::bad_alloc();
                }
                // Not for long: with the parts before this one still out, no
                // helper may claim another until the caller's is done.
                if (!inTake && helpers > 0 && !onHelper && part >= failing)
                    failed.waitFor(std::chrono::milliseconds(50));
                reduceToItsNumber(part, out);
            },
            [&](std::size_t part, const Polylines&) {
                if (inTake && part == failing)
                    throw std::bad_alloc();
                taken.push_back(part);
            });
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(helpersRunning.load(), 0);
    QTRY_COMPARE(threadsListed(), m_threadsAtStart);
    // Parts are taken in order up to the first that failed, none from it on.
    QCOMPARE(failedParts.empty(), inTake);
    const std::size_t firstFailed =
        inTake ? failing : *std::min_element(failedParts.begin(), failedParts.end());
    QVERIFY(taken.size() <= firstFailed);
    for (std::size_t i = 0; i < taken.size(); ++i)
        QCOMPARE(taken[i], i);
    if (inTake || helpers == 0)
        QCOMPARE(taken.size(), failing);

    // The next run starts afresh.
    std::vector<std::size_t> takenAfter;
    reduction.run(
        parts,
        [&](std::size_t part, CoveredPixels&, Polylines& out) {
            if (std::this_thread::get_id() != caller)
                noteHelper();
            reduceToItsNumber(part, out);
        },
        [&](std::size_t part, const Polylines& lines) {
            if (namesPart(lines, part))
                takenAfter.push_back(part);
        });
    QCOMPARE(takenAfter.size(), parts);
    QCOMPARE(helpersRunning.load(), 0);
    QTRY_COMPARE(threadsListed(), m_threadsAtStart);
}

QTEST_MAIN(ParallelReductionTest)
#include "parallel_reduction_test.moc"
