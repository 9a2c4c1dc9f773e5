/*
 * Works out batches of lines away from the window's thread and delivers them on it. A request gets
 * the next ticket and either starts at once or takes the single waiting slot. The worker fills the
 * piece's lines, marks it ended and queues takeEnded, which joins the thread, starts the waiting
 * piece and then calls the callback. The worker touches only its own piece; m_running and
 * m_waiting belong to the window's thread.
 */
#include "app/timedomain/time_domain_work.h"

#include "app/common/side_by_side.h"

#include <QMetaObject>

#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace app {

struct TimeDomainWork::Piece {
    std::uint64_t ticket = 0;
    std::vector<TimeDomainInput> inputs;
    TimeDomainChoice choice;
    std::vector<TimeDomainLine> lines;
    std::atomic<bool> stop{false};
    // Set by the piece's thread once the lines are written.
    std::atomic<bool> ended{false};
    std::thread thread;

    void run()
    {
        // Sized before the curves are spread out: each call then writes its own element, and no
        // reallocation moves the others.
        lines.resize(inputs.size());
        forEachSideBySide(inputs.size(), [this](std::size_t i) {
            if (stop.load(std::memory_order_relaxed))
                return;
            try {
                lines[i] = timeDomainLine(inputs[i], choice);
            } catch (const std::bad_alloc&) {
                lines[i] = TimeDomainLine();
                lines[i].problem = QStringLiteral("Not enough memory for its time-domain transform");
            }
        });
    }
};

TimeDomainWork::TimeDomainWork(QObject* parent, Finished finished) : QObject(parent), m_finished(std::move(finished))
{
}

TimeDomainWork::~TimeDomainWork()
{
    m_waiting.reset();
    if (m_running) {
        m_running->stop = true;
        if (m_running->thread.joinable())
            m_running->thread.join();
    }
}

std::uint64_t TimeDomainWork::request(std::vector<TimeDomainInput> inputs, TimeDomainChoice choice)
{
    auto piece = std::make_unique<Piece>();
    piece->ticket = ++m_lastTicket;
    piece->inputs = std::move(inputs);
    piece->choice = choice;
    const std::uint64_t ticket = piece->ticket;
    if (m_running) {
        // With 1 running and 2 waiting, request 3 drops 2 and stops 1, so only 3 reaches the
        // callback.
        m_running->stop = true;
        m_waiting = std::move(piece);
    } else {
        start(std::move(piece));
    }
    return ticket;
}

void TimeDomainWork::start(std::unique_ptr<Piece> piece)
{
    m_running = std::move(piece);
    Piece* running = m_running.get();
    try {
        running->thread = std::thread([this, running] {
            // Nothing thrown here but lack of memory for the lines' list,
            // which leaves them empty: the curves wait for the next piece.
            try {
                running->run();
            } catch (...) {
                running->stop = true;
            }
            running->ended.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(this, "takeEnded", Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here, the window waiting.
        running->run();
        running->ended = true;
        // Queued here too, so that the callback cannot run before request has returned the ticket.
        QMetaObject::invokeMethod(this, "takeEnded", Qt::QueuedConnection);
    }
}

void TimeDomainWork::takeEnded()
{
    // The call may come late, after finish() has ended its piece; then there is no piece, or a
    // newer one that is left alone until it has ended.
    if (m_running && m_running->ended.load(std::memory_order_acquire))
        endRunning();
}

void TimeDomainWork::endRunning()
{
    if (m_running->thread.joinable())
        m_running->thread.join();
    // Moved out first, since start() fills m_running again and the callback may itself make a
    // request.
    const std::unique_ptr<Piece> ended = std::move(m_running);
    if (m_waiting)
        start(std::move(m_waiting));
    if (!ended->stop)
        m_finished(ended->ticket, ended->lines);
}

void TimeDomainWork::finish()
{
    // A loop, because endRunning puts the waiting piece into m_running.
    while (m_running)
        endRunning();
}

} // namespace app
