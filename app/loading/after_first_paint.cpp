/*
 * Runs an action once, after a window's first paint or after 1000 ms, whichever comes first. A
 * FirstPaintWatch filters the window's events, and both timers lead to run(), which acts only the
 * first time. The window owns the watch, so destroying the window earlier drops the action.
 */
#include "app/loading/after_first_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

constexpr int noPaintWaitMs = 1000;

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> action) : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
        QTimer::singleShot(noPaintWaitMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued: the window's children paint in the same pass, and the
        // picture reaches the screen once the pass is done.
        if (watched == parent() && event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { run(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (!m_action)
            return;
        parent()->removeEventFilter(this);
        // A local keeps the action alive should it destroy the window, and this watch with it,
        // while running.
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        deleteLater();
        action();
    }

    std::function<void()> m_action;
};

} // namespace

void runAfterFirstPaint(QWidget* window, std::function<void()> action)
{
    new FirstPaintWatch(window, std::move(action));
}

} // namespace app
