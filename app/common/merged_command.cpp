#include "app/common/merged_command.h"

#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace app {

MergedCommand::MergedCommand(QObject* parent, std::function<void()> command)
    : QObject(parent), m_command(std::move(command))
{
}

void MergedCommand::request()
{
    if (m_running) {
        m_wantedAgain = true;
        return;
    }
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &MergedCommand::run);
}

void MergedCommand::run()
{
    m_scheduled = false;
    m_running = true;
    const auto done = qScopeGuard([this] {
        m_running = false;
        if (std::exchange(m_wantedAgain, false))
            request();
    });
    m_command();
}

} // namespace app
