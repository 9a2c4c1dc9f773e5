#pragma once

#include "formats/table_layout.h"
#include "touchstone/number_format.h"

#include <QString>

#include <optional>

class QWidget;

namespace app {

// What loading a file takes: nothing more for a file the program knows, the
// columns chosen for a table it does not, or, once the user cancels the
// choice, no load at all.
struct TableChoice {
    bool load = true;
    std::optional<formats::TableLayout> table;
};

// Before a file is loaded: a table whose layout the program does not know
// opens the import dialog on its first lines, with the columns remembered
// for its header line, else those it suggests; OK remembers the choice. A
// file that cannot be read is left to the load to report.
TableChoice chooseTableColumns(QWidget* parent, const QString& fileName, const touchstone::NumberFormat& format);

// Without asking, as an export reads: the columns remembered for the
// header line of a table whose layout the program does not know; none for
// any other file.
std::optional<formats::TableLayout> rememberedTableColumns(const QString& fileName);

} // namespace app
