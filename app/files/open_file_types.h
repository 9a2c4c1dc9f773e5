#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The file types the open dialog offers, in the order its type box lists
// them: the first is the one chosen when the dialog opens, "All files" is
// always last. A reader of another kind of file adds its type here.
QStringList openFileTypes();

// The last of them, which lists every file.
QString allFilesType();

} // namespace app
