/*
 * Looks at the output path as it is now and gives the first reason against writing there. Nothing
 * is locked or created, so the answer holds only for that moment.
 */
#include "app/common/output_permission.h"

#include "app/common/file_system_calls.h"
#include "app/common/native_paths.h"

#include <filesystem>
#include <system_error>

namespace app {

QString whyNotWritable(const QString& fileName, const QStringList& inputs)
{
    namespace fs = std::filesystem;
    const fs::path output = toPath(fileName);
    // Asked first, because on Windows a junction would otherwise be judged by its target or
    // reported as a folder.
    if (isLink(output))
        return QStringLiteral("it is a symbolic link, which is neither followed nor replaced");
    std::error_code error;
    const fs::file_status status = fs::symlink_status(output, error);
    switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
        // Nothing there, or nothing that can be looked at: creating the file
        // tells the reason.
        return {};
    case fs::file_type::regular:
        break;
    case fs::file_type::directory:
        return QStringLiteral("it is a folder");
    default:
        return QStringLiteral("it is not a regular file");
    }
    for (const QString& input : inputs) {
        // An input that no longer exists only sets `error` and compares as false, so the loop goes
        // on to the next.
        if (fs::equivalent(output, toPath(input), error))
            return QStringLiteral("it is one of the files read (%1)").arg(shownFileName(input));
    }
    return {};
}

} // namespace app
