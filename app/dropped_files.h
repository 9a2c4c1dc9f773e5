#pragma once

#include <QStringList>

class QMimeData;

namespace app {

// Whether a drop holds only local files and folders, which the window takes.
bool holdsLocalFiles(const QMimeData& data);

// The files a drop loads, in the order dropped: a file as it is, a folder as
// the ".s1p" files directly in it, sorted by name.
QStringList droppedFiles(const QMimeData& data);

} // namespace app
