#pragma once

#include "touchstone/text_lines.h"

#include <QStringList>

namespace app {

// The "!" comment lines a file has before its first data line, where writers
// note the device, the date and the set-up: at most `maxLines` of them, each
// without its "!" and cut to `maxLength` characters with an ellipsis. Blank
// lines, the option line and keyword lines are passed over. A file that
// cannot be read gives what came before the failure.
QStringList leadingComments(const touchstone::TextLines& lines, int maxLines = 5, int maxLength = 80);

} // namespace app
