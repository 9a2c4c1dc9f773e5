#include "app/sessions/session_paths.h"

#include <QDir>
#include <QFileInfo>

namespace app {

QString pathInSession(const QString& file, const QString& sessionFolder)
{
    const QString absoluteFile = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QDir folder(QDir::cleanPath(QFileInfo(sessionFolder).absoluteFilePath()));
    const QString relative = folder.relativeFilePath(absoluteFile);
    // A name reached by going up (or on another drive) breaks when the
    // session's folder moves without its neighbours.
    const bool below = !relative.isEmpty() && !QDir::isAbsolutePath(relative) && relative != QLatin1String("..") &&
                       !relative.startsWith(QLatin1String("../"));
    return QDir::fromNativeSeparators(below ? relative : absoluteFile);
}

QString pathFromSession(const QString& stored, const QString& sessionFolder)
{
    return QDir::cleanPath(QDir(sessionFolder).absoluteFilePath(stored));
}

} // namespace app
