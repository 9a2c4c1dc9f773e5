#pragma once

#include "touchstone/touchstone_error.h"

#include <QString>

namespace app {

// The reader's error as the user sees it: an error about a line of the file
// `fileName` ends in "(line N of <file name>)".
touchstone::Error errorNamingFile(const touchstone::Error& error, const QString& fileName);

// Lack of memory while reading `fileName`, told as the reader tells it.
touchstone::Error lackOfMemoryFor(const QString& fileName);
// Whether `message` tells of such a lack, the reader's own included.
bool isLackOfMemoryMessage(const QString& message);

} // namespace app
