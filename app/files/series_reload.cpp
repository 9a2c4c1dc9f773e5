#include "app/files/series_reload.h"

#include "app/common/native_paths.h"
#include "app/files/file_error.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "touchstone/s1p_reader.h"

#include <QVariant>

namespace app {

namespace {

const char sourceFileProperty[] = "sourceFile";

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
    for (int i = 0; i < chart.SeriesCount(); ++i)
        files << sourceFile(*chart.Series(i));
    return files;
}

FileReading readWholeFile(const QString& fileName, const touchstone::NumberFormat& format)
{
    FileReading reading;
    touchstone::readTextFile(toPath(fileName), reading.lines);
    try {
        touchstone::ReadS1PPoints(
            reading.lines, format,
            [&reading](const touchstone::VswrPoint& point) { reading.points.push_back(point); }, &reading.tally);
    } catch (const touchstone::Error& error) {
        throw errorNamingFile(error, fileName);
    }
    return reading;
}

void replacePoints(chart::TLineSeries& series, const std::vector<touchstone::VswrPoint>& points)
{
    series.Clear();
    for (const touchstone::VswrPoint& point : points)
        series.AddXY(point.frequency, point.vswr);
}

} // namespace app
