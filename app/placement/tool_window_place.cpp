/*
 * Chooses where a tool window opens and remembers where the user puts it. ToolWindowPlace hands
 * FramePlacement a rule, frameFor(), which takes the saved place if there is one and otherwise
 * looks for room beside the owner with toolWindowFrame(). The frame chosen is kept in m_placed,
 * and a later frame that differs from it counts as the user's and is saved. A "closed" flag in the
 * settings, set on closing and removed by showToolWindow(), keeps showToolWindowUnlessClosed()
 * from reopening the window.
 */
#include "app/placement/tool_window_place.h"

#include "app/common/command_guard.h"
#include "app/placement/frame_placement.h"
#include "app/placement/screen_fit.h"
#include "app/settings/user_settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace app {

namespace {

// A vertical strip of the screen, in global pixels, in which a frame may be placed.
struct Column {
    int left;
    int width;
};

bool isFree(const QRect& frame, const std::vector<QRect>& taken)
{
    return std::none_of(taken.cbegin(), taken.cend(), [&frame](const QRect& other) { return frame.intersects(other); });
}

// The highest free place in a column, from `top` down: at `top` or right
// under one of the windows there, at least half as tall as wanted.
std::optional<QRect> freePlaceIn(const Column& column, int top, const QSize& wanted, const QRect& workArea,
                                 const std::vector<QRect>& taken)
{
    std::vector<int> tops{top};
    for (const QRect& other : taken) {
        if (other.bottom() + 1 > top)
            tops.push_back(other.bottom() + 1);
    }
    std::sort(tops.begin(), tops.end());
    // The tops come in ascending order, so the room left shrinks at each step and the first one
    // too low ends the search. With 600 wanted and the area's bottom at 1079, y 700 leaves 380 and
    // may do; y 800 leaves 280, under the least of 300.
    for (const int y : tops) {
        const int height = std::min(wanted.height(), workArea.bottom() - y + 1);
        if (height < (wanted.height() + 1) / 2)
            break;
        const QRect frame(column.left, y, column.width, height);
        if (isFree(frame, taken))
            return frame;
    }
    return std::nullopt;
}

QRect workAreaAround(const QRect& frame, const QWidget& window)
{
    // No screen holds the centre when, say, a saved place lies on a monitor since unplugged; the
    // window's own screen then serves. With no screen at all, the area is made so large that no
    // ordinary window is cut down.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
}

QWidget* ownerOf(const QWidget& window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

} // namespace

// Tries the column right of the owner, then the one left of it, and last a strip over the owner's
// right side. `smallest` and `wanted` are frame sizes, and `taken` holds the frames to keep clear
// of.
QRect toolWindowFrame(QSize wanted, const QSize& smallest, const QRect& owner, const QRect& ownerClient,
                      const QRect& workArea, const std::vector<QRect>& taken)
{
    wanted = wanted.boundedTo(workArea.size());
    // Half the wanted width, rounded up, but no less than the smallest and no more than the
    // wanted: 600 wanted and 200 smallest give 300. With 420 pixels free at the right, the column
    // is then 420 wide.
    const int leastWidth = std::min(wanted.width(), std::max((wanted.width() + 1) / 2, smallest.width()));
    const int roomRight = workArea.right() - owner.right();
    const int roomLeft = owner.left() - workArea.left();
    std::vector<Column> beside;
    if (roomRight >= leastWidth)
        beside.push_back({owner.right() + 1, std::min(wanted.width(), roomRight)});
    if (roomLeft >= leastWidth) {
        const int width = std::min(wanted.width(), roomLeft);
        beside.push_back({owner.left() - width, width});
    }
    // An owner reaching above the work area must not pull the tool window's title bar out of sight
    // with it.
    const int top = std::max(owner.top(), workArea.top());
    for (const Column& column : beside) {
        if (const std::optional<QRect> frame = freePlaceIn(column, top, wanted, workArea, taken))
            return keptInside(*frame, workArea);
    }
    // Over the legend side: the chart's left part stays in sight.
    const int width = std::min(wanted.width(), std::max(leastWidth, ownerClient.width() * 2 / 5));
    // Flush with the client area's right edge: for a client 1000 wide, 500 wanted and a least
    // width of 250, the strip is 400 wide and starts 600 pixels in.
    const Column side{ownerClient.right() - width + 1, width};
    const int clientTop = std::max(ownerClient.top(), workArea.top());
    const std::optional<QRect> frame = freePlaceIn(side, clientTop, wanted, workArea, taken);
    // With no free place left, overlapping another tool window is accepted, at the full wanted
    // height.
    return keptInside(frame ? *frame : QRect(side.left, clientTop, side.width, wanted.height()), workArea);
}

ToolWindowPlace::ToolWindowPlace(QWidget* window, const QString& name)
    : QObject(window)
    , m_window(window)
    , m_name(name)
{
    // Made before this object installs its own filter: Qt calls the filter installed last first,
    // so eventFilter() notes m_designSize before FramePlacement resizes the window. The window
    // owns both objects.
    new FramePlacement(window, [this](const QSize& frameSize) { return frameFor(frameSize); });
    setObjectName(QStringLiteral("toolWindowPlace"));
    // A drag moves the window many times; the place is kept once it rests.
    m_save.setSingleShot(true);
    m_save.setInterval(500);
    connect(&m_save, &QTimer::timeout, this, guarded(window, [this] { saveIfMovedByUser(); }));
    window->installEventFilter(this);
}

// Searches direct children only, so that asking for an owner does not return the place of a tool
// window parented to it.
ToolWindowPlace* ToolWindowPlace::of(const QWidget* window)
{
    return window ? window->findChild<ToolWindowPlace*>(QStringLiteral("toolWindowPlace"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString ToolWindowPlace::key(const char* field) const
{
    // A window named "match" keeps its position under "toolWindows/match/position"; two windows of
    // one name would share their place and closed flag.
    return QStringLiteral("toolWindows/%1/%2").arg(m_name, QLatin1String(field));
}

bool ToolWindowPlace::closedByUser() const
{
    return userSettings()->value(key("closed"), false).toBool();
}

void ToolWindowPlace::setOpenedByUser()
{
    // Nothing is written for a window the user never closed.
    if (closedByUser())
        userSettings()->remove(key("closed"));
}

// Runs at each placing, so possibly several times per showing as the frame's margins become known.
// Each path must set m_placed to what it returns, or the program's own move would be saved as the
// user's.
QRect ToolWindowPlace::frameFor(const QSize& frameSize)
{
    const auto settings = userSettings();
    const QVariant position = settings->value(key("position"));
    const QVariant size = settings->value(key("size"));
    if (position.canConvert<QPoint>() && size.canConvert<QSize>() && size.toSize().isValid()) {
        // The saved size is the client area's, the saved position the frame's corner. Adding the
        // present margins keeps the client size the same even if the frame's borders have changed.
        const QSize margins = frameSize - m_window->size();
        const QRect wanted(position.toPoint(), size.toSize() + margins);
        m_placed = fittedInside(wanted, workAreaAround(wanted, *m_window));
        return m_placed;
    }
    const QWidget* owner = ownerOf(*m_window);
    if (!owner) {
        m_placed = fittedInside(QRect(m_window->pos(), frameSize), workAreaAround(m_window->geometry(), *m_window));
        return m_placed;
    }
    const QSize margins = frameSize - m_window->size();
    // The size at the first showing, not the current one, which an earlier placing may have cut
    // down; otherwise the window could shrink further each time.
    const QSize wanted = m_designSize.isValid() ? m_designSize + margins : frameSize;
    std::vector<QRect> taken;
    for (const ToolWindowPlace* other : owner->findChildren<ToolWindowPlace*>(QStringLiteral("toolWindowPlace"))) {
        if (other != this && other->m_window->isVisible())
            taken.push_back(other->m_window->frameGeometry());
    }
    // The client area is put in global coordinates, like the frame geometries it is used with.
    const QRect client(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    m_placed = toolWindowFrame(wanted, m_window->minimumSizeHint().expandedTo(m_window->minimumSize()) + margins,
                               owner->frameGeometry(), client,
                               workAreaAround(owner->frameGeometry(), *owner), taken);
    return m_placed;
}

void ToolWindowPlace::saveIfMovedByUser()
{
    // The window still where frameFor() put it means nobody moved it, so nothing is written and
    // the next showing looks for a free place afresh.
    if (!m_window->isVisible() || m_window->frameGeometry() == m_placed)
        return;
    m_placed = m_window->frameGeometry();
    const auto settings = userSettings();
    settings->setValue(key("position"), m_placed.topLeft());
    settings->setValue(key("size"), m_window->size());
}

bool ToolWindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_designSize.isValid())
                m_designSize = m_window->size();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Starting a running timer restarts it, so the save waits for 500 ms without a move or
            // resize.
            if (m_window->isVisible())
                m_save.start();
            break;
        case QEvent::Close:
            guardedEvent(m_window, [this] {
                saveIfMovedByUser();
                // Stored on the Close event; a plain hide() sends none and leaves the flag alone.
                userSettings()->setValue(key("closed"), true);
            });
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                guardedEvent(m_window, [this] { saveIfMovedByUser(); });
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void showToolWindow(QWidget* window)
{
    if (ToolWindowPlace* place = ToolWindowPlace::of(window))
        place->setOpenedByUser();
    // Shown to Qt but on no screen: its native window was destroyed behind
    // Qt's back (or it is minimised), and showing it again would do nothing.
    // A new native window brings it back.
    if (QWindow* handle = window->windowHandle(); handle && window->isVisible() && !handle->isExposed()) {
        handle->destroy();
        // Clears Qt's visible state, without which show() would return at once. The Show event
        // that follows also has FramePlacement place the window again.
        window->hide();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Shows the window without taking the focus, and leaves the closed flag as it is. A window without
// a ToolWindowPlace is shown whenever it is hidden.
void showToolWindowUnlessClosed(QWidget* window)
{
    const ToolWindowPlace* place = ToolWindowPlace::of(window);
    if (window->isVisible() || (place && place->closedByUser()))
        return;
    const bool withoutFocus = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    // Put back so that a later showToolWindow() can activate the window as usual.
    window->setAttribute(Qt::WA_ShowWithoutActivating, withoutFocus);
}

} // namespace app
