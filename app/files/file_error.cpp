/*
 * Words the errors of file reading by adding the file's name, either to the reader's own error or
 * to the system's text for lack of memory.
 */
#include "app/files/file_error.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"

#include <system_error>

namespace app {

touchstone::Error errorNamingFile(const touchstone::Error& error, const QString& fileName)
{
    // Only the name part is shown here, while lackOfMemoryFor() passes on the name with its
    // folder.
    return touchstone::Error(
        touchstone::messageNamingFile(error, shownFileName(fileNamePart(fileName)).toStdString()));
}

touchstone::Error lackOfMemoryFor(const QString& fileName)
{
    return touchstone::Error("Unable to open file \"" + shownFileName(fileName).toStdString()
                             + "\": " + std::make_error_code(std::errc::not_enough_memory).message());
}

} // namespace app
