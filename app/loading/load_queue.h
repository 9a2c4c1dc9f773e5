#pragma once

#include "app/loading/curve_file_reading.h"

#include <QObject>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace touchstone {
struct ReadControl;
}

namespace app {

// The window's loads: files are read on threads of their own, a few at once,
// while the window goes on answering; what is done with each reading, and
// every other step queued among them, runs on the window's thread in the
// order asked for, whatever order the reads end in. An error at a step's
// turn shows the error dialog, naming the file, while the window stays
// usable ("OK" goes on with the next step, Cancel and Exit still work); the
// first lack of memory asks whether to skip the files still to come.
class LoadQueue : public QObject {
    Q_OBJECT
public:
    using Read = std::function<CurveFileReading(touchstone::ReadControl& control)>;
    using Apply = std::function<void(CurveFileReading& reading)>;
    // Runs on a reading's thread before it reads; lets a test hold a read back.
    using ReadGate = std::function<void(const QString& fileName, touchstone::ReadControl& control)>;

    // Closing `dialogParent`, the window, cancels what loads.
    explicit LoadQueue(QWidget* dialogParent);
    // Stops the reads and waits for their threads.
    ~LoadQueue() override;

    // `read` runs on a thread of its own; `apply` gets its reading at its
    // turn. Steps added while a step runs come right after it, in order.
    void addRead(const QString& fileName, Read read, Apply apply);
    // Runs `step` at its turn.
    void addStep(std::function<void()> step);

    bool isBusy() const { return !m_steps.empty() || m_running; }
    // Stops the reads and drops every step not yet run; what ran stays.
    void cancel();

    struct Progress {
        QString fileName;
        std::uint64_t bytesRead = 0;
        std::uint64_t totalBytes = 0;
    };
    // The first file still to show; none when no file is waited for.
    std::optional<Progress> progress() const;

    void setReadGate(ReadGate gate) { m_gate = std::move(gate); }

signals:
    void started();
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Called by the reading threads, queued, when one is done.
    void readEnded();

private:

    // Marks the reads whose threads are done and runs what they let run.
    void takeEndedReads();

    struct Step;
    using StepPointer = std::shared_ptr<Step>;

    void add(StepPointer step);
    void startReads();
    void runReadySteps();
    void runStep(Step& step);
    // The error dialog for a step; after the first lack of memory of a
    // load, the question whether to skip the files still to come.
    void tellError(const QString& message);
    void stopAndJoin(std::deque<StepPointer>& steps);

    QWidget* m_dialogParent;
    std::deque<StepPointer> m_steps;
    // The reads of m_steps not started yet, in their order, and those whose
    // threads run: an ended read looks at these few, never at every file
    // still waiting.
    std::deque<StepPointer> m_waiting;
    std::vector<StepPointer> m_reading;
    // While a step runs: where steps it adds go, in m_steps and m_waiting.
    std::optional<std::size_t> m_insertAt;
    std::size_t m_waitingInsertAt = 0;
    bool m_running = false;
    bool m_skipAsked = false;
    ReadGate m_gate;
    QTimer m_takeEndedReads;
    QElapsedTimer m_round;
};

} // namespace app
