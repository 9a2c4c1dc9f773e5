#pragma once

#include <QObject>
#include <QPoint>

#include <array>

class QAction;
class QMenu;
class QWidget;

namespace app {

// The chart's menu, opened by a right click without moving or the keyboard's
// menu key: the home of the chart's commands. Each capability puts its
// commands into its own group; groups show in the order below, parted by
// separators. Actions added here belong to the window too, so their
// shortcuts work while the menu is shut.
class ChartMenu : public QObject {
    Q_OBJECT
public:
    enum class Group { View, Markers, Tables, Bands, Feedline, Files, Help };

    // `window` holds the shortcuts; `chart` is where the menu opens.
    ChartMenu(QWidget* window, QWidget* chart);

    void addAction(Group group, QAction* action);
    // Add a submenu once its actions are in place.
    void addMenu(Group group, QMenu* submenu);

    // Where the menu was last asked for, in the chart's pixels: commands such
    // as "marker here" act there.
    QPoint requestedAt() const { return m_requestedAt; }
    // The menu while it shows, and for tests.
    QMenu* menu() const { return m_menu; }

    // Opens the menu at `position` in the chart's pixels.
    void showAt(const QPoint& position);

signals:
    // Just before the menu opens at `position`: commands that depend on the
    // place or on what is loaded bring themselves up to date.
    void aboutToShow(const QPoint& position);

private:
    QAction* groupEnd(Group group) const;

    QWidget* m_window;
    QWidget* m_chart;
    QMenu* m_menu;
    // One separator after each group, so a group's commands go before it.
    std::array<QAction*, static_cast<std::size_t>(Group::Help) + 1> m_groupEnds{};
    QPoint m_requestedAt;
};

} // namespace app
