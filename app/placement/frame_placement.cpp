#include "app/placement/frame_placement.h"

#include "app/common/command_guard.h"
#include "app/placement/screen_fit.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

namespace app {

namespace {

// How long a frame must keep its margins before they count as the window
// manager's last word; until then, and for at most the longest wait, the
// margins are looked at quickly at first, then now and then.
constexpr int kSettledMs = 2000;
constexpr int kLongestWaitMs = 60000;
constexpr int kQuickLookMs = 50;
constexpr int kSlowLookMs = 250;

} // namespace

QPoint centredOver(const QSize& frameSize, const QRect& over, const QRect& workArea)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(over.center());
    return keptInside(frame, workArea).topLeft();
}

FramePlacement::FramePlacement(QWidget* window, Rule rule)
    : QObject(window), m_window(window), m_rule(std::move(rule))
{
    window->installEventFilter(this);
}

QMargins FramePlacement::frameMargins() const
{
    // The widget's own frame geometry keeps the margins it last moved or
    // resized with: a frame put around the window later never shows there.
    const QWindow* handle = m_window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void FramePlacement::place()
{
    m_sincePlaced.start();
    m_placedWith = frameMargins();
    const QRect frame = m_rule(m_window->size().grownBy(m_placedWith));
    // By the client area, which does not depend on what the widget believes
    // its frame to be.
    m_window->setGeometry(frame.marginsRemoved(m_placedWith));
}

void FramePlacement::placeAgainOnceFramed()
{
    if (!m_frameWatch.isActive())
        return;
    // Minimised, maximised or full screen, the window manager has the
    // place; a frame it takes away then is none to make room for.
    const Qt::WindowStates managed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!m_window->isVisible() || (m_window->windowState() & managed)) {
        m_frameWatch.stop();
        return;
    }
    if (frameMargins() != m_placedWith)
        place();
    // No frame at all may be a window manager yet to come, or none.
    const bool framed = !m_placedWith.isNull() && m_sincePlaced.hasExpired(kSettledMs);
    if (framed || m_sinceShown.hasExpired(kLongestWaitMs))
        m_frameWatch.stop();
}

void FramePlacement::lookAgainSoon()
{
    m_frameWatch.start(m_sinceShown.hasExpired(kSettledMs) ? kSlowLookMs : kQuickLookMs, this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // A window shown again after being minimised stays where it was.
            if (!event->spontaneous()) {
                m_sinceShown.start();
                guardedEvent(m_window, [this] { place(); });
                lookAgainSoon();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            guardedEvent(m_window, [this] { placeAgainOnceFramed(); });
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FramePlacement::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_frameWatch.timerId())
        return QObject::timerEvent(event);
    guardedEvent(m_window, [this] { placeAgainOnceFramed(); });
    if (m_frameWatch.isActive())
        lookAgainSoon();
}

} // namespace app
