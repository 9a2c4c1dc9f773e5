/*
 * Merges bursts of requests through a single-shot timer: a request starts it, is absorbed while it
 * is active, or is remembered while the command runs.
 */
#include "app/common/merged_command.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Long enough for the presses queued during a run to arrive, too short to
// be noticed.
constexpr qint64 settleMilliseconds = 100;

} // namespace

MergedCommand::MergedCommand(QObject* parent, std::function<void()> command)
    : QObject(parent), m_command(std::move(command))
{
    m_start.setSingleShot(true);
    connect(&m_start, &QTimer::timeout, this, &MergedCommand::run);
}

void MergedCommand::request()
{
    if (m_running) {
        m_wantedAgain = true;
        return;
    }
    if (m_start.isActive())
        return;
    const qint64 sinceLastRun = m_sinceLastRun.isValid() ? m_sinceLastRun.elapsed() : settleMilliseconds;
    // A request 30 ms after a run ended waits 70 ms; the first one, or one after 100 ms, waits 0.
    m_start.start(int(std::max<qint64>(0, settleMilliseconds - sinceLastRun)));
}

void MergedCommand::run()
{
    m_running = true;
    // The guard also runs when the command throws. It clears m_running before calling request(),
    // which would otherwise only set the flag again.
    const auto done = qScopeGuard([this] {
        m_running = false;
        m_sinceLastRun.start();
        if (std::exchange(m_wantedAgain, false))
            request();
    });
    m_command();
}

} // namespace app
