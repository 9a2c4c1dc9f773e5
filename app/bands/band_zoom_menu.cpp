/*
 * Offers the reached bands as a submenu and turns a click into a signal. The work is split:
 * opening the chart's menu only asks whether there is such a band, to enable or grey the submenu,
 * and the list is built when the submenu itself opens.
 */
#include "app/bands/band_zoom_menu.h"

#include "app/menus/chart_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace app {

namespace {

// Rows the menu frame and "More..." take beside the bands.
constexpr int rowsBesideBands = 3;

QString menuText(const rf::Band& band)
{
    // A band's own name may hold an ampersand, which a menu would take for
    // a mnemonic.
    QString text = QString::fromStdString(band.name);
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

BandZoomMenu::BandZoomMenu(ChartMenu& menu, std::function<rf::BandPlan()> reached, std::function<bool()> anyReached)
    : QObject(&menu), m_reached(std::move(reached)), m_menu(new QMenu(QStringLiteral("&Zoom to band"), menu.menu()))
{
    m_menu->setObjectName(QStringLiteral("zoomToBandMenu"));
    menu.addMenu(ChartMenu::Group::Bands, m_menu);
    connect(&menu, &ChartMenu::aboutToShow, this, [this, anyReached = std::move(anyReached)] {
        m_menu->clear();
        m_menu->setEnabled(anyReached());
    });
    connect(m_menu, &QMenu::aboutToShow, this, &BandZoomMenu::fill);
    m_menu->setEnabled(false);
}

void BandZoomMenu::fill()
{
    m_menu->clear();
    const rf::BandPlan bands = m_reached();
    if (bands.empty())
        return;
    // Added ahead of the others because its geometry gives the row height for working out how many
    // fit.
    QAction* first = m_menu->addAction(menuText(bands.front()));
    const QScreen* screen = m_menu->screen() ? m_menu->screen() : QGuiApplication::primaryScreen();
    const int rowHeight = std::max(1, m_menu->actionGeometry(first).height());
    const int rows = screen ? screen->availableGeometry().height() / rowHeight - rowsBesideBands : 20;
    // One band over the limit is still listed, as "More..." would take that row anyway. With 20
    // rows, 21 bands all show, while 22 bands show as 20 and "More...".
    const std::size_t shown = bands.size() <= std::size_t(std::max(rows, 1) + 1)
                                  ? bands.size()
                                  : std::size_t(std::max(rows, 1));
    // Each handler holds its own copy of the band, since `bands` ends with this function.
    connect(first, &QAction::triggered, this, [this, band = bands.front()] { emit zoomRequested(band); });
    for (std::size_t i = 1; i < shown; ++i) {
        connect(m_menu->addAction(menuText(bands[i])), &QAction::triggered, this,
                [this, band = bands[i]] { emit zoomRequested(band); });
    }
    if (shown < bands.size()) {
        m_menu->addSeparator();
        connect(m_menu->addAction(QStringLiteral("More...")), &QAction::triggered, this,
                &BandZoomMenu::moreRequested);
    }
}

} // namespace app
