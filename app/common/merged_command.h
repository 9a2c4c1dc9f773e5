#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace app {

// A command that may take long, such as reading every file again, run at the
// next turn of the event loop: the requests made until it starts are one
// run, and requests made while it runs ask for one more run at most. Keys
// pressed while it kept the window busy only arrive once it is done, and
// maybe in several batches; a request that soon after a run waits a moment
// for the rest of them.
class MergedCommand : public QObject {
    Q_OBJECT
public:
    MergedCommand(QObject* parent, std::function<void()> command);

    void request();
    // Requested and not yet run to its end.
    bool isPending() const { return m_start.isActive() || m_running; }

private:
    void run();

    std::function<void()> m_command;
    QTimer m_start;
    QElapsedTimer m_sinceLastRun;
    bool m_running = false;
    bool m_wantedAgain = false;
};

} // namespace app
