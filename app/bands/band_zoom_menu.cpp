/*
 * Lists the bands that `reached` returns and emits zoomRequested for the one picked; the zoom
 * itself is left to the receiver.
 */
#include "app/bands/band_zoom_menu.h"

#include "app/menus/chart_menu.h"

#include <QAction>
#include <QMenu>

namespace app {

BandZoomMenu::BandZoomMenu(ChartMenu& menu, std::function<rf::BandPlan()> reached)
    : QObject(&menu), m_reached(std::move(reached)), m_menu(new QMenu(QStringLiteral("&Zoom to band"), menu.menu()))
{
    m_menu->setObjectName(QStringLiteral("zoomToBandMenu"));
    menu.addMenu(ChartMenu::Group::Bands, m_menu);
    connect(&menu, &ChartMenu::aboutToShow, this, &BandZoomMenu::fill);
    // Filled once now as well, so the submenu is enabled or disabled correctly from the start.
    fill();
}

void BandZoomMenu::fill()
{
    // Deletes the old actions along with their connections.
    m_menu->clear();
    for (const rf::Band& band : m_reached()) {
        // A band's own name may hold an ampersand, which a menu would take
        // for a mnemonic.
        QString text = QString::fromStdString(band.name);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The band is copied into the handler, because the list it comes from ends with the loop.
        connect(m_menu->addAction(text), &QAction::triggered, this, [this, band] { emit zoomRequested(band); });
    }
    m_menu->setEnabled(!m_menu->isEmpty());
}

} // namespace app
