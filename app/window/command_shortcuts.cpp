/*
 * Makes shortcuts that work throughout a window and ties some to buttons, whose tooltips then name
 * the first key.
 */
#include "app/window/command_shortcuts.h"

#include <QAbstractButton>
#include <QShortcut>

namespace app {

QList<QKeySequence> standardKeysOr(QKeySequence::StandardKey key, const QKeySequence& fallback)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
}

QShortcut* addShortcut(QWidget* window, const QList<QKeySequence>& keys, const QString& description)
{
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setWhatsThis(description);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

void addButtonShortcut(QAbstractButton* button, const QList<QKeySequence>& keys, const QString& description)
{
    // window() is looked up now, so the button must already sit in its window.
    QShortcut* shortcut = addShortcut(button->window(), keys, description);
    // click() does nothing on a disabled button, so the key obeys the button's state.
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    // An empty list has no first key to name.
    if (!keys.isEmpty())
        button->setToolTip(QStringLiteral("%1 (%2)").arg(description,
                                                          keys.constFirst().toString(QKeySequence::NativeText)));
    else
        button->setToolTip(description);
}

} // namespace app
