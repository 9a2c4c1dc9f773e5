#pragma once

#include <QString>

namespace app {

// Where a path's folder part ends: on Windows at the last "\", "/" or ":",
// elsewhere only at the last "/", since "\" and ":" are ordinary characters
// in a file name there.
enum class PathRules { Windows, Posix };

#ifdef Q_OS_WIN
inline constexpr PathRules nativePathRules = PathRules::Windows;
#else
inline constexpr PathRules nativePathRules = PathRules::Posix;
#endif

// What follows the folder part of a path, extension kept.
QString fileNamePart(const QString& path, PathRules rules = nativePathRules);
// The file name part without its extension; a leading "." starts none.
QString shortName(const QString& path, PathRules rules = nativePathRules);

} // namespace app
