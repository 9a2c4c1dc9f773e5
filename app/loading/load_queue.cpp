#include "app/loading/load_queue.h"

#include "app/common/error_dialog.h"
#include "app/files/file_error.h"
#include "touchstone/read_control.h"

#include <QEvent>
#include <QFileInfo>
#include <QWidget>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace app {

namespace {

// Each read is itself spread over the cores; a second one keeps them busy
// while the window puts the first on the chart.
constexpr int maxReadsAtOnce = 2;
// How long ended reads are taken straight away before the event loop gets
// a turn of its own.
constexpr qint64 roundMs = 16;

} // namespace

struct LoadQueue::Step {
    QString fileName;
    Read read; // none for a step that only waits its turn
    Apply apply;
    std::function<void()> run;
    std::uint64_t totalBytes = 0;

    touchstone::ReadControl control;
    std::thread thread;
    bool readDone = false;
    // Written by the reading's thread before it sets readFinished.
    std::optional<CurveFileReading> reading;
    std::exception_ptr failure;
    std::atomic<bool> readFinished{false};

    bool ready() const { return !read || readDone; }
};

LoadQueue::LoadQueue(QWidget* dialogParent) : QObject(dialogParent), m_dialogParent(dialogParent)
{
    dialogParent->installEventFilter(this);
    m_takeEndedReads.setSingleShot(true);
    connect(&m_takeEndedReads, &QTimer::timeout, this, [this] {
        m_round.start();
        takeEndedReads();
    });
}

bool LoadQueue::eventFilter(QObject* watched, QEvent* event)
{
    // The program ends with its window: the reads stop now rather than
    // once the event loop has wound down.
    if (watched == m_dialogParent && event->type() == QEvent::Close)
        cancel();
    return QObject::eventFilter(watched, event);
}

LoadQueue::~LoadQueue()
{
    stopAndJoin(m_steps);
}

void LoadQueue::addRead(const QString& fileName, Read read, Apply apply)
{
    auto step = std::make_shared<Step>();
    step->fileName = fileName;
    step->read = std::move(read);
    step->apply = std::move(apply);
    step->totalBytes = static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(fileName).size()));
    add(std::move(step));
}

void LoadQueue::addStep(std::function<void()> step)
{
    auto queued = std::make_shared<Step>();
    queued->run = std::move(step);
    add(std::move(queued));
}

void LoadQueue::add(StepPointer step)
{
    const bool wasBusy = isBusy();
    const bool reads = step->read != nullptr;
    if (m_insertAt) {
        // A cancel may have emptied the queue under the running step.
        *m_insertAt = std::min(*m_insertAt, m_steps.size());
        m_waitingInsertAt = std::min(m_waitingInsertAt, m_waiting.size());
        if (reads)
            m_waiting.insert(m_waiting.begin() + static_cast<std::ptrdiff_t>(m_waitingInsertAt++), step);
        m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(*m_insertAt), std::move(step));
        ++*m_insertAt;
    } else {
        if (reads)
            m_waiting.push_back(step);
        m_steps.push_back(std::move(step));
    }
    if (!wasBusy)
        emit started();
    startReads();
    runReadySteps();
}

void LoadQueue::startReads()
{
    while (m_reading.size() < std::size_t(maxReadsAtOnce) && !m_waiting.empty()) {
        const StepPointer step = m_waiting.front();
        m_waiting.pop_front();
        // Those the running step added stay first, before the others.
        const bool added = m_waitingInsertAt > 0;
        if (added)
            --m_waitingInsertAt;
        const auto readIt = [step, gate = m_gate] {
            try {
                if (gate)
                    gate(step->fileName, step->control);
                step->reading = step->read(step->control);
            } catch (...) {
                step->failure = std::current_exception();
            }
        };
        try {
            step->thread = std::thread([this, step, readIt] {
                readIt();
                // The flag hands the reading over; the call only wakes the
                // window's thread, so it carries nothing of ours.
                step->readFinished.store(true, std::memory_order_release);
                QMetaObject::invokeMethod(this, "readEnded", Qt::QueuedConnection);
            });
            m_reading.push_back(step);
        } catch (const std::system_error&) {
            // No thread to be had (memory runs short): the read waits for
            // one of those running to end, or, with none running, is read
            // here; the same reading either way.
            if (!m_reading.empty()) {
                m_waiting.push_front(step);
                m_waitingInsertAt += added;
                return;
            }
            readIt();
            step->readDone = true;
        }
    }
}

void LoadQueue::readEnded()
{
    if (m_takeEndedReads.isActive())
        return;
    // A step run here starts reads whose calls join the same handing out of
    // posted events, so a whole load could pass in one: the window would
    // take no input meanwhile, and the list of posted events, searched at
    // each new widget, would grow with every file. Now and then the rest
    // waits for a timer, which lets the handing out end.
    if (m_round.isValid() && m_round.elapsed() < roundMs)
        takeEndedReads();
    else
        m_takeEndedReads.start(0);
}

void LoadQueue::takeEndedReads()
{
    // Steps dropped meanwhile are no longer here; they were joined.
    const auto ended = std::stable_partition(m_reading.begin(), m_reading.end(), [](const StepPointer& step) {
        return !step->readFinished.load(std::memory_order_acquire);
    });
    for (auto step = ended; step != m_reading.end(); ++step)
        (*step)->readDone = true;
    m_reading.erase(ended, m_reading.end());
    startReads();
    runReadySteps();
}

void LoadQueue::runReadySteps()
{
    if (m_running)
        return; // the step that runs now may wait in a dialog
    m_running = true;
    bool ranAny = false;
    while (!m_steps.empty() && m_steps.front()->ready()) {
        const StepPointer step = std::move(m_steps.front());
        m_steps.pop_front();
        m_insertAt = 0;
        m_waitingInsertAt = 0;
        runStep(*step);
        m_insertAt.reset();
        ranAny = true;
        startReads();
    }
    m_running = false;
    if (ranAny && m_steps.empty()) {
        m_skipAsked = false;
        emit finished();
    }
}

void LoadQueue::runStep(Step& step)
{
    if (step.thread.joinable())
        step.thread.join();
    QString message;
    try {
        if (step.failure)
            std::rethrow_exception(step.failure);
        if (step.run)
            step.run();
        else
            step.apply(*step.reading);
        return;
    } catch (const touchstone::ReadStopped&) {
        return;
    } catch (const std::bad_alloc&) {
        message = step.fileName.isEmpty() ? QStringLiteral("Not enough memory")
                                          : QString::fromUtf8(lackOfMemoryFor(step.fileName).what());
    } catch (const std::system_error& error) {
        message = error.code() == std::errc::resource_unavailable_try_again
                          || error.code() == std::errc::not_enough_memory
                      ? QString::fromUtf8(lackOfMemoryFor(step.fileName).what())
                      : QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    tellError(message);
}

void LoadQueue::tellError(const QString& message)
{
    // The window stays usable meanwhile: the progress bar's Cancel and Exit
    // work while the user reads it.
    showErrorDialogBesideWindow(m_dialogParent, message);
    if (!isLackOfMemoryMessage(message) || m_skipAsked)
        return;
    m_skipAsked = true;
    const auto files = std::count_if(m_steps.begin(), m_steps.end(), [](const StepPointer& waiting) {
        return waiting->read != nullptr;
    });
    if (files > 0
        && askBesideWindow(m_dialogParent, QStringLiteral("skipRemainingQuestion"),
                           QStringLiteral("Skip the remaining %1 files?").arg(files)))
        cancel();
}

void LoadQueue::cancel()
{
    if (m_steps.empty())
        return;
    std::deque<StepPointer> dropped;
    dropped.swap(m_steps);
    m_waiting.clear();
    m_reading.clear();
    stopAndJoin(dropped);
    if (!m_running) {
        m_skipAsked = false;
        emit finished();
    }
}

void LoadQueue::stopAndJoin(std::deque<StepPointer>& steps)
{
    for (const StepPointer& step : steps)
        step->control.stopRequested = true;
    for (const StepPointer& step : steps)
        if (step->thread.joinable())
            step->thread.join();
}

std::optional<LoadQueue::Progress> LoadQueue::progress() const
{
    for (const StepPointer& step : m_steps) {
        if (!step->read)
            continue;
        return Progress{step->fileName, step->control.bytesRead.load(), step->totalBytes};
    }
    return std::nullopt;
}

} // namespace app
