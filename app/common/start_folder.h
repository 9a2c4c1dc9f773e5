#pragma once

#include <QString>

namespace app {

// Whether `folder` lies in a file system of the kernel's own (processes,
// devices, kernel settings): a file dialog there reads files that never end
// or block to learn their types.
bool isInSpecialFileSystem(const QString& folder);

// Where a file dialog may start: `wanted` unless it is empty or special, then
// the current folder, then the home folder.
QString dialogStartFolder(const QString& wanted);

} // namespace app
