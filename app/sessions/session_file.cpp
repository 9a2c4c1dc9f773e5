/*
 * Reads and writes session files, leaving their content to session_json and the replacing of files
 * to the checked write. Reading tests kind and size before it parses, and its failures become one
 * message that names the file. The file's own folder is handed over in both directions, so that
 * curve paths can be held relative to it.
 */
#include "app/sessions/session_file.h"

#include "app/common/checked_write.h"
#include "app/common/native_paths.h"
#include "app/common/save_dialog.h"
#include "app/sessions/session_json.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <stdexcept>

namespace app {

namespace {

const QString sessionWord = QStringLiteral("session");
const QString sessionSuffix = QStringLiteral("vswr");
// Far more than any session of hand-loaded files; a bigger file is none.
constexpr qint64 largestSession = 16 * 1024 * 1024;

[[noreturn]] void failToOpen(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("Unable to open session \"%1\": %2").arg(shownFileName(fileName), reason).toStdString());
}

} // namespace

bool isSessionFile(const QString& fileName)
{
    return fileName.endsWith(QLatin1Char('.') + sessionSuffix, Qt::CaseInsensitive);
}

Session readSessionFile(const QString& fileName)
{
    QFile file(fileName);
    // Tested before opening, so a folder or a pipe is refused with a clear reason and is never
    // opened.
    if (!QFileInfo(fileName).isFile())
        failToOpen(fileName, QFileInfo::exists(fileName) ? QStringLiteral("not a regular file")
                                                         : QStringLiteral("No such file or directory"));
    if (!file.open(QIODevice::ReadOnly))
        failToOpen(fileName, file.errorString());
    if (file.size() > largestSession)
        failToOpen(fileName, QStringLiteral("too large for a session file"));
    // The read has its own limit, so memory stays bounded even if the file grows after its size
    // was taken.
    const QByteArray text = file.read(largestSession + 1);
    // A failed read can return an empty array just as an empty file does; only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError)
        failToOpen(fileName, file.errorString());
    try {
        return sessionFromJson(text, QFileInfo(fileName).absolutePath());
    } catch (const SessionError& error) {
        failToOpen(fileName, QString::fromStdString(error.what()));
    }
}

void saveSessionFile(const Session& session, const QString& fileName, const QStringList& inputs)
{
    refuseUnwritableOutput(fileName, sessionWord, inputs);
    // The whole text is made before the write starts, so a failure in making it touches no file.
    const QByteArray text = sessionJson(session, QFileInfo(fileName).absolutePath());
    writeFileChecked(fileName, sessionWord, inputs, [&text](QIODevice& device) { device.write(text); });
}

QString askAndSaveSession(QWidget* parent, const Session& session, const QString& baseName, const QString& folder,
                          const QStringList& inputs)
{
    const QString fileName = askSaveFileName(parent,
                                             {QStringLiteral("Save session"), QStringLiteral("SaveSessionDialog"),
                                              {QStringLiteral("Session (*.vswr)"), QStringLiteral("All files (*)")},
                                              sessionSuffix},
                                             folder, baseName);
    if (fileName.isEmpty())
        return QString();
    saveSessionFile(session, fileName, inputs);
    return fileName;
}

} // namespace app
