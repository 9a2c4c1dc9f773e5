#pragma once

#include "app/timedomain/time_domain_line.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace app {

// The time-domain view's lines worked out on a thread of their own, the
// curves side by side from there, so that the window keeps answering. One
// piece of work runs at a time. A piece asked for meanwhile waits, in place
// of any that waited before it, and the one under way is stopped between
// curves: what it works out is old already. Each curve that fails has its
// problem in its line (lack of memory as well); the others go on.
class TimeDomainWork : public QObject {
    Q_OBJECT
public:
    // Gets a piece's lines, one per input in their order, on the window's
    // thread; never for a piece that was stopped or dropped.
    using Finished = std::function<void(std::uint64_t ticket, std::vector<TimeDomainLine>& lines)>;

    TimeDomainWork(QObject* parent, Finished finished);
    // Stops what runs and waits for its thread.
    ~TimeDomainWork() override;

    // The piece's ticket, handed to `finished` with its lines.
    std::uint64_t request(std::vector<TimeDomainInput> inputs, TimeDomainChoice choice);
    bool isBusy() const { return m_running || m_waiting; }
    // Waits for the piece under way and the one waiting, and hands their
    // lines over before it returns.
    void finish();

private slots:
    // Called by a piece's thread, queued, once it ended.
    void takeEnded();

private:
    struct Piece;

    void start(std::unique_ptr<Piece> piece);
    void endRunning();

    Finished m_finished;
    std::uint64_t m_lastTicket = 0;
    std::unique_ptr<Piece> m_running;
    std::unique_ptr<Piece> m_waiting;
};

} // namespace app
