#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace app {

class ChartMenu;

// "Recent" in the chart menu's Files group: the recent files and sessions,
// newest first, numbered 1 to 10 for the keyboard, each with its full path
// as a tip, and "Clear list". A choice whose file is gone leaves the list
// and is asked for all the same, so that the usual error tells the user.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    explicit RecentMenu(ChartMenu& menu);

    QMenu* menu() const { return m_menu; }

signals:
    void openRequested(const QString& fileName);

private:
    void fill();
    void choose(const QString& fileName);

    QMenu* m_menu;
};

} // namespace app
