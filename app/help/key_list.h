#pragma once

#include <QString>

#include <vector>

class QMenu;
class QWidget;

namespace app {

// One line of the keys and mouse list.
struct KeyEntry {
    QString keys;    // as the platform names them, e.g. "Ctrl+M", or a gesture
    QString command; // what it does
    QString where;   // where it works: "Window", "Chart menu › View", "Legend", ...
};

// Every key of `window` as it is now: the shortcuts of its own (a button's,
// or one of its own such as F5), then the commands of `chartMenu` with keys,
// submenu by submenu, then any other command with keys the window holds. A
// command added later with a key shows without more ado.
std::vector<KeyEntry> windowKeys(const QWidget& window, const QMenu& chartMenu);

// What the mouse does, and the keys of the tool windows.
std::vector<KeyEntry> mouseGestures();

} // namespace app
