/*
 * Builds one popup menu in two sections, parted by a separator, and opens it for whichever marker
 * is asked for.
 */
#include "app/markers/marker_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace app {

MarkerMenu::MarkerMenu(QWidget* chart) : QObject(chart), m_chart(chart), m_menu(new QMenu(chart))
{
    m_menu->setObjectName(QStringLiteral("markerMenu"));
    m_ownStart = m_menu->addSeparator();
}

void MarkerMenu::addAction(QAction* action)
{
    m_menu->insertAction(m_ownStart, action);
}

void MarkerMenu::addOwnAction(QAction* action)
{
    m_menu->addAction(action);
}

void MarkerMenu::showFor(int number, const QPoint& position)
{
    // Set before the signal and the popup, as actions read marker() when triggered.
    m_marker = number;
    m_place = position;
    emit aboutToShow(number, position);
    m_menu->popup(m_chart->mapToGlobal(position));
}

} // namespace app
