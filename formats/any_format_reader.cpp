#include "any_format_reader.h"

#include "asd_reader.h"
#include "citi_reader.h"
#include "format_detection.h"
#include "nec_output_reader.h"
#include "table_reader.h"

#include "touchstone/point_estimate.h"

#include <new>
#include <string>

namespace formats {

namespace {

DetectedFormat whatToRead(const touchstone::TextLines& lines, const std::optional<TableLayout>& table)
{
    if (!table)
        return detectFormat(lines);
    DetectedFormat given;
    given.format = FileFormat::Table;
    given.layout = table;
    return given;
}

void checkPort(const DetectedFormat& detected, int port)
{
    if (detected.format == FileFormat::Touchstone || port == 1)
        return;
    const std::string digits = std::to_string(port);
    throw touchstone::Error("The file has 1 port, so it holds no S" + digits + digits, 1);
}

// The readers whose points come one at a time through `consumer`.
void readOthers(const touchstone::TextLines& lines, const DetectedFormat& detected,
                const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                const touchstone::ReadingPlan& plan)
{
    switch (detected.format) {
    case FileFormat::AntScopeAsd:
        readAsdReflections(lines, consumer, facts, plan.control);
        return;
    case FileFormat::NecOutput:
        readNecReflections(lines, consumer, facts, plan.control);
        return;
    case FileFormat::Citifile:
        readCitiReflections(lines, consumer, facts, plan.control);
        return;
    default:
        break;
    }
    throw UnknownTable("No frequency column found: the columns of this table are not known",
                       detected.firstLineNumber);
}

} // namespace

FileFormat readAnyReflections(const touchstone::TextLines& lines, const touchstone::NumberFormat& format, int port,
                              const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                              const touchstone::ReadingPlan& plan, const std::optional<TableLayout>& table)
{
    const DetectedFormat detected = whatToRead(lines, table);
    checkPort(detected, port);
    if (detected.format == FileFormat::Touchstone)
        touchstone::readReflectionsOnThreads(lines, format, port, consumer, facts, plan);
    else if (detected.layout)
        readTableReflections(lines, *detected.layout, format, consumer, facts, plan);
    else
        readOthers(lines, detected, consumer, facts, plan);
    return detected.format;
}

FileFormat readAnySweep(const touchstone::TextLines& lines, const touchstone::NumberFormat& format, int port,
                        touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan,
                        const std::optional<TableLayout>& table)
{
    const DetectedFormat detected = whatToRead(lines, table);
    checkPort(detected, port);
    sweep.points.clear();
    try {
        sweep.points.reserve(touchstone::estimatePointCount(lines));
    } catch (const std::bad_alloc&) {
        // Only a hint: the points are stored as they come.
    }
    // The Touchstone, table and CITI readers store the points themselves,
    // without a call through the consumer for each.
    if (detected.format == FileFormat::Touchstone)
        touchstone::readSweepOnThreads(lines, format, port, sweep, plan);
    else if (detected.layout)
        readTableSweep(lines, *detected.layout, format, sweep, plan);
    else if (detected.format == FileFormat::Citifile)
        readCitiSweep(lines, sweep, plan.control);
    else
        readOthers(
            lines, detected, [&sweep](const touchstone::ReflectionPoint& point) { sweep.points.push_back(point); },
            sweep.facts, plan);
    return detected.format;
}

} // namespace formats
