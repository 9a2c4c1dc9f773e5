#pragma once

#include <QString>

namespace app {

// What follows the last "\", "/" or ":" of a path, extension kept.
QString fileNamePart(const QString& path);
// The file name part without its extension; a leading "." starts none.
QString shortName(const QString& path);

} // namespace app
