#pragma once

#include "app/sessions/session.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace app {

// Whether `fileName` names a session (ends in ".vswr", in any case).
bool isSessionFile(const QString& fileName);

// Reads the session file `fileName`. Throws std::runtime_error ("Unable to
// open session \"<file>\": <reason>") when it cannot be read or is no
// session this program understands.
Session readSessionFile(const QString& fileName);

// Writes the session as `fileName` through the checked write: whole or not
// at all, and never over one of `inputs`, a link or anything but a regular
// file.
void saveSessionFile(const Session& session, const QString& fileName, const QStringList& inputs);

// Asks for a session file, offering `baseName` in `folder` (the last folder
// used when empty), and saves the session there; returns the file, empty
// when the user cancels. A failed write throws, naming the file.
QString askAndSaveSession(QWidget* parent, const Session& session, const QString& baseName, const QString& folder,
                          const QStringList& inputs);

} // namespace app
