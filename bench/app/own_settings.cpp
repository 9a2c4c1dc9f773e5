// Every window benchmark keeps its settings in a fresh folder of its own,
// so that no figure depends on what the user's settings hold (a band table
// of their own, the legend's width, a view) and no run leaves anything in
// them. Runs as the application object is made, before any window reads a
// setting.

#include "app/settings/user_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void useSettingsOfTheBenchmarksOwn()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no folder for the benchmark's own settings");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    app::useSettingsFile(folder.filePath(QStringLiteral("vswr-compare/vswr-compare.ini")));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useSettingsOfTheBenchmarksOwn)
