/*
 * Reads a file's text into lines, then takes the sweep and the heading comments out of those same
 * lines, so the text has to come first. A touchstone error or lack of memory on the way leaves as
 * an error naming the file. A port switch reads into a result of its own and changes the curve
 * only once that is complete.
 */
#include "app/curves/curve_reading.h"

#include "app/common/native_paths.h"
#include "app/curves/curve.h"
#include "app/curves/file_comments.h"
#include "app/files/file_error.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/touchstone_error.h"

#include <new>

namespace app {

CurveReading readCurveFile(const QString& fileName, const touchstone::NumberFormat& format, int port)
{
    CurveReading reading;
    try {
        touchstone::readTextFile(toPath(fileName), reading.lines);
        touchstone::readSweep(reading.lines, format, port, reading.sweep);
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
    CurveReading reading = readCurveFile(curve.sourceFile(), format, port);
    try {
        curve.replaceSweep(std::move(reading.sweep));
        curve.setComments(reading.comments);
    } catch (const std::bad_alloc&) {
        throw lackOfMemoryFor(curve.sourceFile());
    }
}

} // namespace app
