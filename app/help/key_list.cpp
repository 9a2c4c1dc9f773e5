/*
 * Gathers the rows of a list of keys and mouse gestures, each with its keys, its meaning and the
 * place it works in. windowKeys reads the shortcuts and actions that exist when it is called: the
 * window's shortcuts, then the chart menu with its submenus, then the window's remaining actions.
 * mouseGestures returns a fixed table instead, which has to be edited by hand when a gesture
 * changes.
 */
#include "app/help/key_list.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace app {

namespace {

// Joins alternative keys into one text, such as "Ctrl+A, Ctrl+B". The result is empty when no key
// is set, which callers take as a reason to leave the entry out.
QString keysText(const QList<QKeySequence>& keys)
{
    QStringList names;
    for (const QKeySequence& key : keys) {
        if (!key.isEmpty())
            names << key.toString(QKeySequence::NativeText);
    }
    return names.join(QStringLiteral(", "));
}

// "&Band table" as the menu shows it: "Band table".
QString withoutMnemonic(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // After a removal the loop steps over the character that moved into place, so a doubled
        // ampersand keeps one: "A && B" becomes "A & B".
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    }
    return text;
}

// Walks the menu depth first, so entries come in the order the menu shows them. The place grows
// with each level, as in "Chart menu › Bands" for a submenu titled "&Bands".
void addMenu(const QMenu& menu, const QString& where, QSet<const QAction*>& seen, std::vector<KeyEntry>& entries)
{
    for (const QAction* action : menu.actions()) {
        // Recorded before anything is skipped, so that windowKeys can tell every action met in the
        // menu from those only on the window.
        seen.insert(action);
        if (action->isSeparator())
            continue;
        if (const QMenu* submenu = action->menu()) {
            addMenu(*submenu, where + QStringLiteral(" › ") + withoutMnemonic(submenu->title()), seen, entries);
        } else if (const QString keys = keysText(action->shortcuts()); !keys.isEmpty()) {
            entries.push_back({keys, withoutMnemonic(action->text()), where});
        }
    }
}

} // namespace

std::vector<KeyEntry> windowKeys(const QWidget& window, const QMenu& chartMenu)
{
    std::vector<KeyEntry> entries;
    const QString inWindow = QStringLiteral("Window");
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        // A tool window's own keys are its business.
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        // findChildren searches the whole object tree, which includes separate windows parented to
        // this one; comparing window() leaves their shortcuts out.
        if (!owner || owner->window() != &window)
            continue;
        // A shortcut has no text of its own, so its "What's this" text serves as the description
        // and must be set where the shortcut is created.
        if (const QString keys = keysText(shortcut->keys()); !keys.isEmpty())
            entries.push_back({keys, shortcut->whatsThis(), inWindow});
    }
    QSet<const QAction*> seen;
    // Must run before the loop below, which relies on seen: an action that is in the chart menu
    // and also added to the window is then listed once, under its menu.
    addMenu(chartMenu, QStringLiteral("Chart menu"), seen, entries);
    for (const QAction* action : window.actions()) {
        if (seen.contains(action))
            continue;
        if (const QString keys = keysText(action->shortcuts()); !keys.isEmpty())
            entries.push_back({keys, withoutMnemonic(action->text()), inWindow});
    }
    return entries;
}

std::vector<KeyEntry> mouseGestures()
{
    const QString chart = QStringLiteral("Chart");
    const QString legend = QStringLiteral("Legend");
    const QString tables = QStringLiteral("Marker and band tables");
    // Each row gives the gesture, what it does and where. The copy key is the exception to the
    // fixed wording: it is taken from Qt, so it follows the platform's own shortcut.
    return {
        {QStringLiteral("Left drag down and to the right"), QStringLiteral("Zoom into the rectangle"), chart},
        {QStringLiteral("Left click, or a left drag any other way"), QStringLiteral("Show everything again"), chart},
        {QStringLiteral("Right drag"), QStringLiteral("Pan"), chart},
        {QStringLiteral("Right click, or the Menu key"), QStringLiteral("The chart menu"), chart},
        {QStringLiteral("Middle click"), QStringLiteral("Add a marker there"), chart},
        {QStringLiteral("Left drag on a marker line"), QStringLiteral("Move the marker"), chart},
        {QStringLiteral("Pointer over the plot"), QStringLiteral("Read frequency and value"), chart},
        {QStringLiteral("Shift held, pointer over the plot"),
         QStringLiteral("Read what an analyser shows of the nearest curve"), chart},
        {QStringLiteral("Pointer resting on a band bar"), QStringLiteral("The band's name and edges"), chart},
        {QStringLiteral("Drop files or a folder"), QStringLiteral("Load them (a folder: its .s1p files)"),
         QStringLiteral("Window")},
        {QStringLiteral("Click"), QStringLiteral("Hide or show the curve"), legend},
        {QStringLiteral("Double click"), QStringLiteral("Rename the curve"), legend},
        {QStringLiteral("Right click"), QStringLiteral("The curve's menu"), legend},
        {QStringLiteral("Pointer resting on an entry"), QStringLiteral("The file's path and key figures"), legend},
        {QStringLiteral("Mouse wheel"), QStringLiteral("Scroll the entries"), legend},
        {QStringLiteral("Drag its border with the chart"), QStringLiteral("Make the legend wider or narrower"), legend},
        {QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
         QStringLiteral("Copy the selected rows (all when none is)"), tables},
        {QStringLiteral("Right click on the marker table's header"), QStringLiteral("Choose its columns"), tables},
        {QStringLiteral("Ctrl-click, Shift-click"), QStringLiteral("Choose several files"),
         QStringLiteral("Open dialog")},
    };
}

} // namespace app
