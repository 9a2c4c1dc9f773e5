/*
 * Reads a curve's file into a value of its own and, for a change of port, moves the result into an
 * existing curve. Reading errors leave readCurveFile() as exceptions that name the file, so
 * switchPort() reaches the curve only after the whole read has succeeded.
 */
#include "app/curves/curve_reading.h"

#include "app/common/native_paths.h"
#include "app/curves/curve.h"
#include "app/curves/file_comments.h"
#include "app/files/file_error.h"
#include "formats/any_format_reader.h"
#include "touchstone/touchstone_error.h"

#include <new>

namespace app {

CurveReading readCurveFile(const QString& fileName, const touchstone::NumberFormat& format, int port,
                           const std::optional<formats::TableLayout>& table)
{
    CurveReading reading;
    try {
        touchstone::readTextFile(toPath(fileName), reading.lines);
        formats::readAnySweep(reading.lines, format, port, reading.sweep, {}, table);
        reading.comments = leadingComments(reading.lines);
    } catch (const touchstone::Error& error) {
        throw errorNamingFile(error, fileName);
    } catch (const std::bad_alloc&) {
        throw lackOfMemoryFor(fileName);
    }
    return reading;
}

void switchPort(Curve& curve, int port, const touchstone::NumberFormat& format)
{
    // The curve's own table layout goes along, so that a table is read by the same columns as
    // before.
    CurveReading reading = readCurveFile(curve.sourceFile(), format, port, curve.tableLayout());
    try {
        curve.replaceSweep(std::move(reading.sweep));
        curve.setComments(reading.comments);
    } catch (const std::bad_alloc&) {
        throw lackOfMemoryFor(curve.sourceFile());
    }
}

} // namespace app
