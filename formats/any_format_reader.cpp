/*
 * Reads a file of any known format by handing it to that format's reader. Both entry points go the
 * same way: settle the format, check the port against it, then switch to the reader, with tables
 * as the default case. They differ in where the points go, one to a consumer and the other into a
 * sweep that is emptied and given room beforehand.
 */
#include "any_format_reader.h"

#include "asd_reader.h"
#include "citi_reader.h"
#include "format_detection.h"
#include "nanovna_app_csv.h"
#include "nec_output_reader.h"
#include "point_estimate.h"
#include "table_reader.h"

#include <new>
#include <string>

namespace formats {

namespace {

// A layout from the caller overrules detection: the text is not examined, and the entry points
// then return FileFormat::Table.
DetectedFormat whatToRead(const touchstone::TextLines& lines, const std::optional<TableLayout>& table)
{
    if (!table)
        return detectFormat(lines);
    DetectedFormat given;
    given.format = FileFormat::Table;
    given.layout = table;
    return given;
}

// Touchstone files pass unchecked, their reader being given the port itself, and port 1 passes for
// every format. Otherwise the port must not exceed the ports detected: port 2 of a one-port file
// throws, and the digit written twice makes the "S22" of the message.
void checkPort(const DetectedFormat& detected, int port)
{
    if (detected.format == FileFormat::Touchstone || port == 1 || port <= detected.ports)
        return;
    const std::string digits = std::to_string(port);
    throw touchstone::Error("The file has " + std::to_string(detected.ports)
                                + (detected.ports == 1 ? " port, so it holds no S" : " ports, so it holds no S") + digits
                                + digits,
                            1);
}

// A known table of a two-port's S-parameters, read for `port`.
struct TableOfPort {
    TableLayout layout;
    std::optional<TwoPortTable> twoPort;
};

// Needs a detected.layout that holds a value, which both callers make sure of first. Only a
// two-port NanoVnaAppCsv table gets a second layout: port 2 is read by the S22 columns and port 1
// by the detected ones, while the S22 layout and the port go along in either case. Any other table
// is read as detected.
TableOfPort tableOfPort(const DetectedFormat& detected, int port)
{
    if (detected.format != FileFormat::NanoVnaAppCsv || detected.ports != 2)
        return {*detected.layout, std::nullopt};
    const TableLayout s22 = nanoVnaAppS22Layout(*detected.layout);
    return {port == 2 ? s22 : *detected.layout, TwoPortTable{s22, port}};
}

// Does not return, so the callers may use the layout straight after their test for it.
[[noreturn]] void failForUnknownTable(const DetectedFormat& detected)
{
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
    switch (detected.format) {
    case FileFormat::Touchstone:
        touchstone::readReflectionsOnThreads(lines, format, port, consumer, facts, plan);
        break;
    case FileFormat::AntScopeAsd:
        readAsdReflections(lines, consumer, facts, plan);
        break;
    case FileFormat::NecOutput:
        readNecReflections(lines, consumer, facts, plan);
        break;
    case FileFormat::Citifile:
        readCitiReflections(lines, consumer, facts, plan);
        break;
    // Takes every format without a case of its own, a layout given by the caller included. A new
    // format with its own reader needs a case both here and in readAnySweep, or it is treated as a
    // table and, without a layout, fails as an unknown one.
    default: {
        if (!detected.layout)
            failForUnknownTable(detected);
        const TableOfPort read = tableOfPort(detected, port);
        readTableReflections(lines, read.layout, format, consumer, facts, plan, read.twoPort);
        break;
    }
    }
    return detected.format;
}

FileFormat readAnySweep(const touchstone::TextLines& lines, const touchstone::NumberFormat& format, int port,
                        touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan,
                        const std::optional<TableLayout>& table)
{
    const DetectedFormat detected = whatToRead(lines, table);
    checkPort(detected, port);
    // Emptied before the reserve, so that a growing buffer has no old points to move.
    sweep.points.clear();
    try {
        sweep.points.reserve(estimateSweepPoints(lines, detected));
    } catch (const std::bad_alloc&) {
        // Only a hint: the points are stored as they come.
    }
    // Each reader stores the points itself, without a call through a
    // consumer for each.
    switch (detected.format) {
    case FileFormat::Touchstone:
        touchstone::readSweepOnThreads(lines, format, port, sweep, plan);
        break;
    case FileFormat::AntScopeAsd:
        readAsdSweep(lines, sweep, plan);
        break;
    case FileFormat::NecOutput:
        readNecSweep(lines, sweep, plan);
        break;
    case FileFormat::Citifile:
        readCitiSweep(lines, sweep, plan);
        break;
    default: {
        if (!detected.layout)
            failForUnknownTable(detected);
        // The port is turned into columns here, as the table reader takes a layout and not a bare
        // port.
        const TableOfPort read = tableOfPort(detected, port);
        readTableSweep(lines, read.layout, format, sweep, plan, read.twoPort);
        break;
    }
    }
    return detected.format;
}

} // namespace formats
