/*
 * Reads a file's text, settles its format, parses the sweep and works out the points to show,
 * gathering it all in one CurveFileReading. Without a system impedance the points are worked out
 * while the sweep comes in; with one, in a pass after the reading. A fault on a numbered line is
 * kept in the result, while one of the file as a whole is thrown.
 */
#include "app/loading/curve_file_reading.h"

#include "app/common/native_paths.h"
#include "app/curves/file_comments.h"
#include "app/files/file_error.h"
#include "formats/any_format_reader.h"
#include "formats/format_detection.h"
#include "machine/usable_cpus.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/read_control.h"

#include <new>

namespace app {

CurveFileReading readCurveFileOnThreads(const QString& fileName, const touchstone::NumberFormat& format, int port,
                                        touchstone::ReadControl* control,
                                        const std::optional<formats::TableLayout>& table,
                                        PointsPreparedWhileRead* early)
{
    CurveFileReading reading;
    reading.fileName = fileName;
    reading.port = port;
    try {
        touchstone::readTextFile(toPath(fileName), reading.lines);
        reading.comments = leadingComments(reading.lines);
        touchstone::ReadingPlan plan;
        plan.threads = machine::usableCpuCount();
        plan.control = control;
        if (early) {
            // The callback refers to the sweep on the heap, which stays where it is while
            // `reading` holds it.
            const touchstone::Sweep& sweep = *reading.sweep;
            plan.pointsRead = [early, &sweep](std::size_t count) { early->take(sweep, count); };
        }
        reading.table = table;
        // A given layout settles the format, so nothing is detected then.
        reading.format = table ? formats::FileFormat::Table : formats::detectFormat(reading.lines).format;
        try {
            formats::readAnySweep(reading.lines, format, port, *reading.sweep, plan, table);
        } catch (const formats::UnknownTable& error) {
            // Not an empty curve: nothing of the file can be shown.
            throw errorNamingFile(error, fileName);
        } catch (const touchstone::Error& error) {
            if (error.line() == 0)
                throw;
            reading.badLine = error;
        }
    } catch (const std::bad_alloc&) {
        throw lackOfMemoryFor(fileName);
    }
    return reading;
}

void preparePointsAhead(CurveFileReading& reading, Quantity quantity, std::optional<double> systemImpedance,
                        StopFlag stop)
{
    try {
        reading.prepared = preparePoints(reading.sweep, quantity, systemImpedance, stop);
    } catch (const std::bad_alloc&) {
        // Left empty, this tells the receiver that nothing was prepared; the sweep itself is kept.
        // A stop is not caught here and passes on to the caller.
        reading.prepared.reset();
    }
}

std::function<CurveFileReading(touchstone::ReadControl& control)>
curveFileRead(const QString& fileName, const touchstone::NumberFormat& format, int port, Quantity quantity,
              std::optional<double> systemImpedance, const std::optional<formats::TableLayout>& table)
{
    // Everything is captured by value, because the read runs later, when the caller's arguments
    // may be gone.
    return [fileName, format, port, quantity, systemImpedance, table](touchstone::ReadControl& control) {
        // A sweep shown as read is worked out while it is read.
        if (!systemImpedance) {
            PointsPreparedWhileRead early(quantity, &control.stopRequested);
            CurveFileReading reading = readCurveFileOnThreads(fileName, format, port, &control, table, &early);
            // Finished only after the reading has returned, so it sees the sweep as it ended, even
            // one cut short by a bad line.
            reading.prepared = early.finish(reading.sweep);
            return reading;
        }
        CurveFileReading reading = readCurveFileOnThreads(fileName, format, port, &control, table);
        preparePointsAhead(reading, quantity, systemImpedance, &control.stopRequested);
        return reading;
    };
}

} // namespace app
