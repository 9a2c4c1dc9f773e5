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

// A file that showed: first in Recent, and where the open dialog starts,
// once saveNotedFiles() writes what was noted, in one write of the
// settings. A load notes its files and saves them when it ends, as each
// write is flushed to disk. The other calls here save what is noted first.
void noteOpenedFile(const QString& fileName);
void saveNotedFiles();

} // namespace app
