#pragma once

#include <QString>

namespace app {

// How a session file names a measurement file: relative to the session's
// folder when the file lies in it or below it, so that the folder can be
// moved or copied whole; else absolute. Always with "/" between folders.
QString pathInSession(const QString& file, const QString& sessionFolder);

// The file a session's path names, absolute.
QString pathFromSession(const QString& stored, const QString& sessionFolder);

} // namespace app
