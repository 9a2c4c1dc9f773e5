/*
 * Orders the commands with one fixed separator per group, made in the constructor and used as the
 * insertion point, so groups keep their places whatever order commands arrive in.
 */
#include "app/menus/chart_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace app {

ChartMenu::ChartMenu(QWidget* window, QWidget* chart)
    : QObject(window), m_window(window), m_chart(chart), m_menu(new QMenu(chart))
{
    m_menu->setObjectName(QStringLiteral("chartMenu"));
    for (QAction*& end : m_groupEnds)
        end = m_menu->addSeparator();
}

QAction* ChartMenu::groupEnd(Group group) const
{
    return m_groupEnds[static_cast<std::size_t>(group)];
}

void ChartMenu::addAction(Group group, QAction* action)
{
    m_menu->insertAction(groupEnd(group), action);
    m_window->addAction(action);
}

void ChartMenu::addMenu(Group group, QMenu* submenu)
{
    m_menu->insertMenu(groupEnd(group), submenu);
    // The submenu's shortcuts, too, work while the menus are shut.
    m_window->addActions(submenu->actions());
}

void ChartMenu::showAt(const QPoint& position)
{
    // Stored before the signal, so that slots can already use requestedAt().
    m_requestedAt = position;
    emit aboutToShow(position);
    // Counted after the slots have run; the separators alone do not open a menu.
    if (m_menu->actions().size() > static_cast<int>(m_groupEnds.size()))
        m_menu->popup(m_chart->mapToGlobal(position));
}

} // namespace app
