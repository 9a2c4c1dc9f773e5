#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace app {

// The frame's top-left corner that puts a frame of `frameSize` centred over
// `over`, moved the least to lie inside `workArea` (top-left kept in it when
// too large).
QPoint centredOver(const QSize& frameSize, const QRect& over, const QRect& workArea);

// Places and sizes a top-level window by its frame (title bar and borders
// included).
// The window system tells the frame's size only after the window is shown,
// and no event says when, so the window is placed each time it is shown and
// again whenever its frame's margins turn out other than those it was
// placed with: looked at on the window's events and on a timer, until the
// frame has kept its margins for a while (a busy machine's window manager
// may frame a window seconds late).
class FramePlacement : public QObject {
public:
    // Gives the frame's place and size for a frame of the given size.
    using Rule = std::function<QRect(const QSize& frameSize)>;

    // Watches `window`, which owns this object.
    FramePlacement(QWidget* window, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QMargins frameMargins() const;
    void place();
    void placeAgainOnceFramed();
    void lookAgainSoon();

    QWidget* m_window;
    Rule m_rule;
    QMargins m_placedWith;
    QBasicTimer m_frameWatch;
    QElapsedTimer m_sinceShown;
    QElapsedTimer m_sincePlaced;
};

} // namespace app
