#pragma once

#include "rf/band_plan.h"

#include <QObject>

#include <functional>

class QMenu;

namespace app {

class ChartMenu;

// "Zoom to band" in the chart's menu: the bands of the plan in use that the
// loaded curves reach, listed when the submenu opens, as many as fit on the
// screen, the rest behind "More...", which asks for the band table; greyed
// while there are none.
class BandZoomMenu : public QObject {
    Q_OBJECT
public:
    // `reached` gives the bands to list; `anyReached` tells, at every right
    // click and so at once, whether there is one.
    BandZoomMenu(ChartMenu& menu, std::function<rf::BandPlan()> reached, std::function<bool()> anyReached);

signals:
    void zoomRequested(const rf::Band& band);
    void moreRequested();

private:
    void fill();

    std::function<rf::BandPlan()> m_reached;
    QMenu* m_menu;
};

} // namespace app
