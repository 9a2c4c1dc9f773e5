#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <vector>

class QWidget;

namespace app {

// Where a tool window's frame of `wanted` size goes while the user has not
// placed it: beside the main window's frame `owner` where the work area
// leaves room for at least half its width, and for its `smallest` (right
// first, then left), below the tool windows already there (`taken`); else
// over the main window's right side, where its legend is, below
// `ownerClient`'s top. Always inside `workArea`, and no larger.
QRect toolWindowFrame(QSize wanted, const QSize& smallest, const QRect& owner, const QRect& ownerClient,
                      const QRect& workArea, const std::vector<QRect>& taken);

// Keeps a tool window (a Qt::Tool window of the main window: a table, a
// dialog that stays open) where the user wants it. Made once per window:
//
//     new ToolWindowPlace(window, QStringLiteral("markerTable"));
//
// and opened with showToolWindow() or showToolWindowUnlessClosed(). Each time
// it shows it goes where the user last left it (kept in the settings under
// `name`, place and size), moved inside the work area of the screen it is
// on; the first time as toolWindowFrame() puts it. Closing it is kept too.
class ToolWindowPlace : public QObject {
    Q_OBJECT
public:
    // Watches `window`, which owns this object.
    ToolWindowPlace(QWidget* window, const QString& name);

    // The one a window was given, if any.
    static ToolWindowPlace* of(const QWidget* window);

    // The user closed the window and has not asked for it since (this run or
    // an earlier one).
    bool closedByUser() const;
    void setOpenedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect frameFor(const QSize& frameSize);
    void saveIfMovedByUser();
    QString key(const char* field) const;

    QWidget* m_window;
    QString m_name;
    // The frame as last placed here; any other is the user's doing.
    QRect m_placed;
    // The size the window was made with: a place beside the main window may
    // narrow it, and the next place starts again from this.
    QSize m_designSize;
    QTimer m_save;
};

// Shows `window` on top and active, as the user asked for it.
void showToolWindow(QWidget* window);
// Shows `window` for something that opens it of itself (the first marker, a
// session restored), unless the user closed it; it does not take the focus.
void showToolWindowUnlessClosed(QWidget* window);

} // namespace app
