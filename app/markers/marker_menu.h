#pragma once

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace app {

// A marker's own menu, opened by a right click on its line (on the Smith
// chart, its ring): the commands that act on that marker. Other rooms add
// theirs at the top with addAction(); each acts on marker(), asked for at
// place().
class MarkerMenu : public QObject {
    Q_OBJECT
public:
    // Opens over `chart`.
    explicit MarkerMenu(QWidget* chart);

    // Before the marker's own commands (remove, table).
    void addAction(QAction* action);
    // The marker's own commands.
    void addOwnAction(QAction* action);

    int marker() const { return m_marker; }
    // In the chart's pixels.
    QPoint place() const { return m_place; }
    QMenu* menu() const { return m_menu; }

    // Opens the menu of marker `number` at `position` in the chart's pixels.
    void showFor(int number, const QPoint& position);

signals:
    void aboutToShow(int number, const QPoint& position);

private:
    QWidget* m_chart;
    QMenu* m_menu;
    QAction* m_ownStart;
    int m_marker = 0;
    QPoint m_place;
};

} // namespace app
