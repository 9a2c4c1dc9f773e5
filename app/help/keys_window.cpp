/*
 * Lists a window's shortcuts and the mouse gestures in a three-column table, and adds the menu
 * entry that opens it. The constructor lays out an empty table; showEvent then calls fill, which
 * reads the owner window and the chart menu afresh. Both are held without ownership, so they must
 * still exist whenever the list is shown.
 */
#include "app/help/keys_window.h"

#include "app/common/command_guard.h"
#include "app/help/key_list.h"
#include "app/menus/chart_menu.h"
#include "app/placement/tool_window_place.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

KeysWindow::KeysWindow(QWidget* window, const ChartMenu& menu)
    : QWidget(window, Qt::Tool), m_owner(window), m_menu(menu), m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("keysWindow"));
    setWindowTitle(QStringLiteral("Keys and mouse"));
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Keys or mouse"), QStringLiteral("Does"),
                                        QStringLiteral("Where")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // However narrow the window, every line reads whole: long ones wrap.
    m_table->setWordWrap(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Text wraps by column width, so a new width changes how many lines a cell needs; without this
    // the rows would keep their old heights and cut text off.
    connect(header, &QHeaderView::sectionResized, m_table, [this] { m_table->resizeRowsToContents(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    resize(620, 520);
    new ToolWindowPlace(this, QStringLiteral("keysAndMouse"));
}

void KeysWindow::showEvent(QShowEvent* event)
{
    fill();
    QWidget::showEvent(event);
    // The columns take their widths once shown; the rows' heights follow.
    QTimer::singleShot(0, m_table, [this] { m_table->resizeRowsToContents(); });
}

void KeysWindow::fill()
{
    std::vector<KeyEntry> entries = windowKeys(*m_owner, *m_menu.menu());
    const std::vector<KeyEntry> gestures = mouseGestures();
    entries.insert(entries.end(), gestures.cbegin(), gestures.cend());
    // On a later show this drops the surplus rows if the list has become shorter. setItem below
    // deletes the item it replaces, so refilling does not pile up items.
    m_table->setRowCount(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* keys = new QTableWidgetItem(entries[i].keys);
        QFont bold = keys->font();
        bold.setBold(true);
        keys->setFont(bold);
        m_table->setItem(row, 0, keys);
        m_table->setItem(row, 1, new QTableWidgetItem(entries[i].command));
        m_table->setItem(row, 2, new QTableWidgetItem(entries[i].where));
    }
    m_table->resizeRowsToContents();
}

void addKeysAndMouse(QWidget* window, ChartMenu& menu)
{
    // Parented to the window, so Qt deletes it along with that window. This one instance stays
    // hidden until the action is triggered and is shown again on later triggers.
    auto* keys = new KeysWindow(window, menu);
    auto* open = new QAction(QStringLiteral("&Keys and mouse..."), &menu);
    open->setObjectName(QStringLiteral("keysAndMouseAction"));
    // With the list as context object the connection ends when the list is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(open, &QAction::triggered, keys, guarded(window, [keys] { showToolWindow(keys); }));
    menu.addAction(ChartMenu::Group::Help, open);
}

} // namespace app
