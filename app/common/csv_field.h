#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// Appends `text` as a quoted CSV field in UTF-8. Text a spreadsheet would
// take for a formula (starting with = + - @, a tab or a carriage return)
// gets a leading apostrophe, so that a label from someone else's session
// cannot run anything when the file is opened.
void appendCsvText(QByteArray& csv, const QString& text);

} // namespace app
