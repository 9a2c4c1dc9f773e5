#pragma once

#include <QObject>
#include <QWidget>

class QTableWidget;

namespace app {

class ChartMenu;

// The list of every key and mouse gesture, a tool window: "Keys and mouse..."
// in the chart menu opens it. It is made up from the window's commands each
// time it shows, so a command added with a key is in it.
class KeysWindow : public QWidget {
    Q_OBJECT
public:
    KeysWindow(QWidget* window, const ChartMenu& menu);

    QTableWidget* table() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();

    QWidget* m_owner;
    const ChartMenu& m_menu;
    QTableWidget* m_table;
};

// Puts "Keys and mouse..." into `menu`, opening the list for `window`.
void addKeysAndMouse(QWidget* window, ChartMenu& menu);

} // namespace app
