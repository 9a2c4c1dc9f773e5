#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// Text a spreadsheet would take for a formula (starting with = + - @, a tab
// or a carriage return) gets a leading apostrophe in both forms, so that a
// label from someone else's session cannot run anything when the file is
// opened or the copied lines pasted.

// Appends `text` as a quoted CSV field in UTF-8.
void appendCsvText(QByteArray& csv, const QString& text);

// `text` as one cell of tab-separated lines: a tab or line break in it
// becomes a space, as it would end the cell or the row.
QString tabSeparatedCell(const QString& text);

} // namespace app
