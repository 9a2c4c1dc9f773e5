/*
 * Keeps the list and the last opened file in the user's settings, with no copy in memory, so each
 * call reads the stored state afresh.
 */
#include "app/recent/recent_files.h"

#include "app/settings/user_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace app {

namespace {

const QString recentKey = QStringLiteral("recent/files");
const QString lastOpenedKey = QStringLiteral("recent/lastOpened");

QString absolute(const QString& fileName)
{
    // Works on the path's text, so it also serves for files that no longer exist; symbolic links
    // are not resolved.
    return QFileInfo(fileName).absoluteFilePath();
}

void store(const QStringList& files)
{
    const auto settings = userSettings();
    if (files.isEmpty())
        settings->remove(recentKey);
    else
        settings->setValue(recentKey, files);
}

} // namespace

QStringList recentFiles()
{
    QStringList files = userSettings()->value(recentKey).toStringList();
    // Cleans up whatever is stored, so callers get no empty or repeated entries.
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, maxRecentFiles);
}

void addRecentFile(const QString& fileName)
{
    const QString path = absolute(fileName);
    QStringList files = recentFiles();
    // Removing first turns a repeat into a move to the front: A, B, C becomes C, A, B when C is
    // opened again.
    files.removeAll(path);
    files.prepend(path);
    store(files.mid(0, maxRecentFiles));
}

void removeRecentFile(const QString& fileName)
{
    QStringList files = recentFiles();
    if (files.removeAll(absolute(fileName)) > 0)
        store(files);
}

void clearRecentFiles()
{
    store({});
}

QString lastOpenedFile()
{
    return userSettings()->value(lastOpenedKey).toString();
}

void setLastOpenedFile(const QString& fileName)
{
    userSettings()->setValue(lastOpenedKey, absolute(fileName));
}

} // namespace app
