#include "app/tables/column_choice.h"

#include "app/common/command_guard.h"
#include "app/settings/user_settings.h"
#include "app/tables/table_window.h"

#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QTableWidget>

namespace app {

ColumnChoice::ColumnChoice(TableWindow& window, const QString& settingsKey, std::vector<Column> columns)
    : QObject(&window), m_window(window), m_settingsKey(settingsKey), m_columns(std::move(columns))
{
    const QVariant kept = userSettings()->value(settingsKey);
    for (const Column& column : m_columns) {
        if (kept.isValid() ? kept.toStringList().contains(column.key) : column.shownAtFirst)
            m_shown << column.key;
    }
    QHeaderView* header = window.table()->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            guarded(&window, [this](const QPoint& position) { showMenu(position); }));
}

QStringList ColumnChoice::shown() const
{
    return m_shown;
}

void ColumnChoice::setShown(const QString& key, bool shown)
{
    if (shown == isShown(key))
        return;
    QStringList keys;
    for (const Column& column : m_columns) {
        if (column.key == key ? shown : isShown(column.key))
            keys << column.key;
    }
    m_shown = keys;
    // Kept even when empty, so that a table of no columns chosen stays so.
    userSettings()->setValue(m_settingsKey, keys.isEmpty() ? QStringList{QString()} : keys);
    emit changed();
}

void ColumnChoice::setEnabled(bool enabled)
{
    m_window.table()->horizontalHeader()->setContextMenuPolicy(enabled ? Qt::CustomContextMenu
                                                                       : Qt::DefaultContextMenu);
}

void ColumnChoice::showMenu(const QPoint& position)
{
    QMenu menu(&m_window);
    menu.setObjectName(QStringLiteral("columnMenu"));
    for (const Column& column : m_columns) {
        QAction* action = menu.addAction(column.title);
        action->setCheckable(true);
        action->setChecked(isShown(column.key));
        connect(action, &QAction::toggled, this, [this, key = column.key](bool on) { setShown(key, on); });
    }
    menu.exec(m_window.table()->horizontalHeader()->mapToGlobal(position));
}

} // namespace app
