#pragma once

#include <QObject>

#include <functional>

namespace app {

// A command that may take long, such as reading every file again, run at the
// next turn of the event loop: the requests made until it starts (keys
// pressed while the window was busy) are one run, and requests made while it
// runs ask for one more run at most.
class MergedCommand : public QObject {
    Q_OBJECT
public:
    MergedCommand(QObject* parent, std::function<void()> command);

    void request();

private:
    void run();

    std::function<void()> m_command;
    bool m_scheduled = false;
    bool m_running = false;
    bool m_wantedAgain = false;
};

} // namespace app
