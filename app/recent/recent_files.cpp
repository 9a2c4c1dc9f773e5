#include "app/recent/recent_files.h"

#include "app/settings/user_settings.h"

#include <QFileInfo>
#include <QSettings>

#include <utility>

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

// Noted and not yet saved, oldest first; no more than Recent lists.
QStringList& notedFiles()
{
    static QStringList files;
    return files;
}

QStringList storedFiles(const QSettings& settings)
{
    QStringList files = settings.value(recentKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, maxRecentFiles);
}

void store(QSettings& settings, const QStringList& files)
{
    if (files.isEmpty())
        settings.remove(recentKey);
    else
        settings.setValue(recentKey, files);
}

void putFirst(QStringList& files, const QString& path)
{
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > maxRecentFiles)
        files.removeLast();
}

} // namespace

QStringList recentFiles()
{
    saveNotedFiles();
    return storedFiles(*userSettings());
}

void addRecentFile(const QString& fileName)
{
    saveNotedFiles();
    const auto settings = userSettings();
    QStringList files = storedFiles(*settings);
    putFirst(files, absolute(fileName));
    store(*settings, files);
}

void removeRecentFile(const QString& fileName)
{
    saveNotedFiles();
    const auto settings = userSettings();
    QStringList files = storedFiles(*settings);
    if (files.removeAll(absolute(fileName)) > 0)
        store(*settings, files);
}

void clearRecentFiles()
{
    saveNotedFiles();
    store(*userSettings(), {});
}

QString lastOpenedFile()
{
    saveNotedFiles();
    return userSettings()->value(lastOpenedKey).toString();
}

void setLastOpenedFile(const QString& fileName)
{
    saveNotedFiles();
    userSettings()->setValue(lastOpenedKey, absolute(fileName));
}

void noteOpenedFile(const QString& fileName)
{
    QStringList& noted = notedFiles();
    const QString path = absolute(fileName);
    noted.removeAll(path);
    noted.append(path);
    if (noted.size() > maxRecentFiles)
        noted.removeFirst();
}

void saveNotedFiles()
{
    QStringList& noted = notedFiles();
    if (noted.isEmpty())
        return;
    const QStringList saving = std::exchange(noted, {});
    const auto settings = userSettings();
    QStringList files = storedFiles(*settings);
    for (const QString& path : saving)
        putFirst(files, path);
    store(*settings, files);
    settings->setValue(lastOpenedKey, saving.constLast());
}

} // namespace app
