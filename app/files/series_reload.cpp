/*
 * Reads a curve's file into separate vectors and then moves these into the curve, whose file name
 * is kept on it as a Qt property. readWholeFile() does the reading and parsing without touching a
 * curve, so it has to succeed before takePoints() is called.
 */
#include "app/files/series_reload.h"

#include "app/common/native_paths.h"
#include "app/files/file_error.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/point_estimate.h"
#include "touchstone/s1p_reader.h"

#include <QVariant>

#include <new>

namespace app {

namespace {

const char sourceFileProperty[] = "sourceFile";

// Room for the points the file will give, when there is room: they are read
// either way.
void reserveFor(FileReading& reading)
{
    const std::size_t expected = touchstone::estimatePointCount(reading.lines);
    try {
        reading.frequencies.reserve(expected);
        reading.vswrs.reserve(expected);
    } catch (const std::bad_alloc&) {
        // The first reserve may have succeeded before the second failed. Its unused room is given
        // back, so that the reading itself has more memory to grow in.
        reading.frequencies.shrink_to_fit();
        reading.vswrs.shrink_to_fit();
    }
}

} // namespace

void setSourceFile(chart::TLineSeries& series, const QString& fileName)
{
    series.setProperty(sourceFileProperty, fileName);
}

QString sourceFile(const chart::TLineSeries& series)
{
    return series.property(sourceFileProperty).toString();
}

QStringList sourceFiles(const chart::TChart& chart)
{
    QStringList files;
    // A curve without a file adds an empty string, so entry i belongs to series i.
    for (int i = 0; i < chart.SeriesCount(); ++i)
        files << sourceFile(*chart.Series(i));
    return files;
}

FileReading readWholeFile(const QString& fileName, const touchstone::NumberFormat& format)
{
    FileReading reading;
    try {
        touchstone::readTextFile(toPath(fileName), reading.lines);
        // The estimate is made from the lines, so they must have been read by now.
        reserveFor(reading);
        touchstone::ReadS1PPoints(
            reading.lines, format,
            [&reading](const touchstone::VswrPoint& point) {
                // Both vectors grow together, so equal indexes belong to the same point.
                reading.frequencies.push_back(point.frequency);
                reading.vswrs.push_back(point.vswr);
            },
            &reading.tally);
    } catch (const touchstone::Error& error) {
        throw errorNamingFile(error, fileName);
    } catch (const std::bad_alloc&) {
        // Lack of memory also leaves as a touchstone::Error, so callers can handle both failures
        // alike.
        throw lackOfMemoryFor(fileName);
    }
    return reading;
}

void takePoints(chart::TLineSeries& series, FileReading& reading)
{
    // The vectors in `reading` must not be relied on after this; its lines and tally are
    // untouched.
    series.replacePoints(std::move(reading.frequencies), std::move(reading.vswrs));
}

} // namespace app
