#pragma once

#include <QString>

#include <filesystem>

namespace app {

// The path the reader opens for a file name the user gave; non-ASCII names
// keep every character on every platform.
inline std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(fileName.toStdU16String());
}

} // namespace app
