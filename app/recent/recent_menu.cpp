#include "app/recent/recent_menu.h"

#include "app/common/native_paths.h"
#include "app/menus/chart_menu.h"
#include "app/recent/distinct_names.h"
#include "app/recent/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace app {

namespace {

// "&1 antenna.s1p", the number as mnemonic; "&" in a name stays an "&".
QString entryText(int number, const QString& shownName)
{
    const QString name = shownFileName(shownName).replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString mnemonic = number < 10 ? QStringLiteral("&%1").arg(number) : QStringLiteral("1&0");
    return mnemonic + QLatin1Char(' ') + name;
}

} // namespace

RecentMenu::RecentMenu(ChartMenu& menu) : QObject(&menu), m_menu(new QMenu(QStringLiteral("&Recent"), menu.menu()))
{
    m_menu->setObjectName(QStringLiteral("recentMenu"));
    m_menu->setToolTipsVisible(true);
    // Filled when it opens, so that another window's changes show too.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentMenu::fill);
    fill();
    menu.addMenu(ChartMenu::Group::Files, m_menu);
}

void RecentMenu::fill()
{
    m_menu->clear();
    const QStringList files = recentFiles();
    if (files.isEmpty()) {
        m_menu->addAction(tr("No recent files"))->setEnabled(false);
        return;
    }
    // Two files called antenna.s1p show the folders that tell them apart.
    const QStringList names = distinctNames(files);
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        QAction* action = m_menu->addAction(entryText(i + 1, names[i]));
        action->setToolTip(shownFileName(file));
        connect(action, &QAction::triggered, this, [this, file] { choose(file); });
    }
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("&Clear list")), &QAction::triggered, this, [] { clearRecentFiles(); });
}

void RecentMenu::choose(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        removeRecentFile(fileName);
    emit openRequested(fileName);
}

} // namespace app
