#pragma once

#include "app/curves/shown_points.h"
#include "formats/file_format.h"
#include "formats/table_layout.h"

#include <QStringList>

#include <optional>

namespace app {

// What the legend tells of where a curve's points come from, under its path:
// the format of a file that is not Touchstone (a table with its columns),
// and for a file without phase (of SWR alone) what it cannot show, said
// plainly in a view that needs the phase.
QStringList sourceText(formats::FileFormat format, const std::optional<formats::TableLayout>& table, bool phaseKnown,
                       Quantity shown);

} // namespace app
