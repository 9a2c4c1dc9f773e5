#include "app/files/file_error.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"

namespace app {

touchstone::Error errorNamingFile(const touchstone::Error& error, const QString& fileName)
{
    return touchstone::Error(
        touchstone::messageNamingFile(error, shownFileName(fileNamePart(fileName)).toStdString()));
}

} // namespace app
