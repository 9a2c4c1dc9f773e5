#pragma once

#include "app/curves/prepared_points.h"
#include "formats/file_format.h"
#include "formats/table_layout.h"
#include "touchstone/number_format.h"
#include "touchstone/sweep.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace touchstone {
struct ReadControl;
}

namespace app {

// A file read for a curve, apart from any curve, on whatever thread read it.
struct CurveFileReading {
    QString fileName;
    int port = 1;
    // What the file was read as, and the columns it was read by when a table.
    formats::FileFormat format = formats::FileFormat::Touchstone;
    std::optional<formats::TableLayout> table;
    touchstone::TextLines lines;
    // Up to the bad line, if there is one; shared with the lines prepared of it.
    std::shared_ptr<touchstone::Sweep> sweep = std::make_shared<touchstone::Sweep>();
    // The "!" lines before the data.
    QStringList comments;
    // The line the reading stopped at; a load keeps the points before it, a
    // reload refuses the file.
    std::optional<touchstone::Error> badLine;
    // What the curve will show of the sweep, worked out ahead.
    std::optional<PreparedPoints> prepared;
};

// Reads the reflection of `port` on the machine's cores, whatever format the
// file is, or as a table of the columns `table` names. Throws what ends the
// file as a whole: it cannot be opened or read to its end, memory ran out
// (told as the reader tells it), or it is a table whose columns are not
// known; and touchstone::ReadStopped once `control` asks for a stop. Safe on
// any thread.
// With `early`, what the curve will show is worked out as the points come in.
CurveFileReading readCurveFileOnThreads(const QString& fileName, const touchstone::NumberFormat& format, int port,
                                        touchstone::ReadControl* control,
                                        const std::optional<formats::TableLayout>& table = std::nullopt,
                                        PointsPreparedWhileRead* early = nullptr);

// Works out what a curve without a feedline, shown as `quantity` against
// `systemImpedance`, will show of the reading's sweep, so that the window's
// thread only puts it on the chart; lack of memory leaves that to the
// window's thread. Throws touchstone::ReadStopped once `stop` is set.
void preparePointsAhead(CurveFileReading& reading, Quantity quantity, std::optional<double> systemImpedance,
                        StopFlag stop);

// Both of the above as one read for the load queue, on the reading's thread:
// what loading and reloading a curve hand it.
std::function<CurveFileReading(touchstone::ReadControl& control)>
curveFileRead(const QString& fileName, const touchstone::NumberFormat& format, int port, Quantity quantity,
              std::optional<double> systemImpedance, const std::optional<formats::TableLayout>& table = std::nullopt);

} // namespace app
