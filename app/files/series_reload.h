#pragma once

#include "touchstone/number_format.h"
#include "touchstone/read_tally.h"
#include "touchstone/text_lines.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace chart {
class TChart;
class TLineSeries;
} // namespace chart

namespace app {

// The file a curve was loaded from, kept on the curve so that it follows the
// curve wherever the curve goes.
void setSourceFile(chart::TLineSeries& series, const QString& fileName);
QString sourceFile(const chart::TLineSeries& series);
// The files of every curve on the chart, in order.
QStringList sourceFiles(const chart::TChart& chart);

// Reads the whole file with the program's reader, into points of its own.
// Throws at the first error, lack of memory included, with a message naming
// the file, so that a failing file changes nothing.
struct FileReading {
    touchstone::TextLines lines;
    std::vector<double> frequencies;
    std::vector<double> vswrs;
    touchstone::ReadTally tally;
};
FileReading readWholeFile(const QString& fileName, const touchstone::NumberFormat& format);

// Puts the points read in place of the curve's, in one step that cannot fail
// half-way.
void takePoints(chart::TLineSeries& series, FileReading& reading);

} // namespace app
