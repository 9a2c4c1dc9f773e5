#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The files and sessions the user opened last, newest first, at most
// `maxRecentFiles`, kept in the user's settings so that they survive a
// restart. Paths are absolute; one file is listed once.
inline constexpr int maxRecentFiles = 10;

QStringList recentFiles();
// Puts `fileName` first, made absolute; the oldest beyond the limit go.
void addRecentFile(const QString& fileName);
void removeRecentFile(const QString& fileName);
void clearRecentFiles();

// The file last chosen in the open dialog, for its next start; empty before
// the first use.
QString lastOpenedFile();
void setLastOpenedFile(const QString& fileName);

} // namespace app
