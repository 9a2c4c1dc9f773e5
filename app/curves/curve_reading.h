#pragma once

#include "formats/table_layout.h"
#include "touchstone/number_format.h"
#include "touchstone/sweep.h"
#include "touchstone/text_lines.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// A whole file read for a curve, apart from any curve, so that a file that
// fails changes nothing.
struct CurveReading {
    touchstone::TextLines lines;
    touchstone::Sweep sweep;
    // The "!" lines before the data.
    QStringList comments;
};

// Reads the reflection of `port`, whatever format the file is (or as a table
// of the columns `table` names); throws the first error, lack of memory
// included, naming the file.
CurveReading readCurveFile(const QString& fileName, const touchstone::NumberFormat& format, int port,
                           const std::optional<formats::TableLayout>& table = std::nullopt);

class Curve;

// Reads the curve's file again for `port` (S22 of a two-port file, say) and
// shows that in one step: a file that fails, lack of memory included, leaves
// the curve as it was.
void switchPort(Curve& curve, int port, const touchstone::NumberFormat& format);

} // namespace app
