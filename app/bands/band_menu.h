#pragma once

#include <QObject>

#include <array>

class QAction;
class QMenu;

namespace app {

class BandPlanChoice;
class ChartMenu;

// The Bands submenu of the chart's menu: the shipped plans and the user's
// own table as exclusive choices, and "Edit bands...". The own table shows
// only once there is one.
class BandMenu : public QObject {
    Q_OBJECT
public:
    BandMenu(ChartMenu& menu, BandPlanChoice& choice);

signals:
    void editRequested();

private:
    // Checks the choice in force and shows the own table's entry if needed.
    void showChoice();

    BandPlanChoice& m_choice;
    QMenu* m_menu;
    std::array<QAction*, 4> m_presetActions{};
    QAction* m_ownTableAction;
};

} // namespace app
