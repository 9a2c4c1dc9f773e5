/*
 * Turns a drop's URLs into paths, all or nothing: an empty drop, or one with a single URL that is
 * not a local file, gives an empty list.
 */
#include "app/dropped_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace app {

bool holdsLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) {
        return url.isLocalFile() && !url.toLocalFile().isEmpty();
    });
}

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    if (!holdsLocalFiles(data))
        return files;
    for (const QUrl& url : data.urls()) {
        const QString path = url.toLocalFile();
        // A path that does not exist is no folder and passes through as a file.
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        const QDir folder(path);
        // QDir matches the pattern without regard to case here, so ".S1P" is found too.
        const QStringList names =
            folder.entryList({QStringLiteral("*.s1p")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names)
            files << folder.filePath(name);
    }
    return files;
}

} // namespace app
