#include "app/placement/frame_placement.h"

#include "app/common/command_guard.h"
#include "app/placement/screen_fit.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace app {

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
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
}

void FramePlacement::place()
{
    m_placedWith = frameMargins();
    const QRect frame = m_rule(m_window->size().grownBy(m_placedWith));
    const QSize clientSize = frame.size().shrunkBy(m_placedWith);
    if (clientSize != m_window->size())
        m_window->resize(clientSize);
    // move() places the frame's top-left corner of a top-level window.
    m_window->move(frame.topLeft());
}

void FramePlacement::placeAgainOnceFramed()
{
    if (!m_frameWatch.isActive())
        return;
    if (!m_window->isVisible()) {
        m_frameWatch.stop();
    } else if (frameMargins() != m_placedWith) {
        m_frameWatch.stop();
        place();
    }
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // A window shown again after being minimised stays where it was.
            if (!event->spontaneous()) {
                guardedEvent(m_window, [this] { place(); });
                // A window manager frames a window within a few tenths of a
                // second; without one the margins stay as they are.
                m_looksLeft = 40;
                m_frameWatch.start(50, this);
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
    if (--m_looksLeft <= 0)
        m_frameWatch.stop();
}

} // namespace app
