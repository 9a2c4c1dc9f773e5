#pragma once

#include <QString>
#include <QStringList>

namespace app {

// Why no file may be written under `fileName`, or an empty text when one
// may: a symbolic link is never followed nor replaced, nothing but a regular
// file is ever replaced, and none of `inputs` is overwritten, whatever name
// leads to it (the same file by identity: device and inode on Linux).
QString whyNotWritable(const QString& fileName, const QStringList& inputs);

} // namespace app
