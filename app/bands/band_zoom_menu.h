#pragma once

#include "rf/band_plan.h"

#include <QObject>

#include <functional>

class QMenu;

namespace app {

class ChartMenu;

// "Zoom to band" in the chart's menu: the bands of the plan in use that the
// loaded curves reach, brought up to date each time the menu opens; greyed
// while there are none.
class BandZoomMenu : public QObject {
    Q_OBJECT
public:
    // `reached` gives the bands to list when the menu opens.
    BandZoomMenu(ChartMenu& menu, std::function<rf::BandPlan()> reached);

signals:
    void zoomRequested(const rf::Band& band);

private:
    void fill();

    std::function<rf::BandPlan()> m_reached;
    QMenu* m_menu;
};

} // namespace app
