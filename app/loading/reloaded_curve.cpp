/*
 * Hands a finished reading to its curve, turning a bad line or lack of memory into an error that
 * names the file.
 */
#include "app/loading/reloaded_curve.h"

#include "app/curves/curve.h"
#include "app/files/file_error.h"
#include "app/loading/curve_file_reading.h"

#include <new>

namespace app {

void showReloaded(Curve& curve, CurveFileReading& reading)
{
    // Tested before the curve is touched.
    if (reading.badLine)
        throw errorNamingFile(*reading.badLine, reading.fileName);
    try {
        curve.takeReading(std::move(reading.sweep), reading.comments, 0, std::move(reading.prepared));
        curve.setSource(reading.format, std::move(reading.table));
    } catch (const std::bad_alloc&) {
        throw lackOfMemoryFor(reading.fileName);
    }
}

} // namespace app
