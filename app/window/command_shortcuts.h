#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace app {

// The platform's keys for `key`; `fallback` where the platform has none
// (Windows has no key to quit a program but the window's Alt+F4).
QList<QKeySequence> standardKeysOr(QKeySequence::StandardKey key, const QKeySequence& fallback);

// A shortcut of `window` for `keys`; every binding the platform has for
// them works. `description` says what it does in the keys and mouse list.
QShortcut* addShortcut(QWidget* window, const QList<QKeySequence>& keys, const QString& description);

// A shortcut that clicks `button`, named in the button's tooltip after
// `description`, e.g. "Load one or more files (Ctrl+O)".
void addButtonShortcut(QAbstractButton* button, const QList<QKeySequence>& keys, const QString& description);

} // namespace app
