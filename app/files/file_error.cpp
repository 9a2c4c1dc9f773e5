/*
 * Rewords reading errors for the user and keeps the wording for lack of memory in one place, so
 * that the message built can later be recognised by its text.
 */
#include "app/files/file_error.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"


namespace app {

touchstone::Error errorNamingFile(const touchstone::Error& error, const QString& fileName)
{
    return touchstone::Error(
        touchstone::messageNamingFile(error, shownFileName(fileNamePart(fileName)).toStdString()));
}

namespace {

const QString lackOfMemory = QStringLiteral("not enough memory");

} // namespace

touchstone::Error lackOfMemoryFor(const QString& fileName)
{
    return touchstone::Error("Unable to open file \"" + shownFileName(fileName).toStdString() + "\": "
                             + lackOfMemory.toStdString());
}

bool isLackOfMemoryMessage(const QString& message)
{
    // Only the ending counts, so a file name containing the same words does not match.
    return message.endsWith(QStringLiteral(": ") + lackOfMemory);
}

} // namespace app
