#pragma once

#include "table_layout.h"

#include "touchstone/number_format.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/sweep.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

namespace formats {

// A table of a two-port's S-parameters: the columns of its S22, whose values
// tell facts.s22Measured, and the port whose reflection the layout reads.
struct TwoPortTable {
    TableLayout s22;
    int port = 1;
};

// Reads the rows of a table by `layout` and hands each point to `consumer`
// in file order, on the calling thread. A file of at least
// `plan.smallestShared` bytes is read in pieces by `plan.threads` threads,
// with the same points and the same first error. Blank lines and lines
// starting with "#" or "!" are passed over; any other line after the header
// must be a row. Throws touchstone::Error naming the line, or about the file
// as a whole as the Touchstone reader does; touchstone::ReadStopped once
// `plan.control` asks for a stop. A file with lines but no row is "No
// frequency column found".
void readTableReflections(const touchstone::TextLines& lines, const TableLayout& layout,
                          const touchstone::NumberFormat& format, const touchstone::ReflectionConsumer& consumer,
                          touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan = {},
                          const std::optional<TwoPortTable>& twoPort = std::nullopt);

// The same into `sweep`, which keeps what it holds: the points are added.
void readTableSweep(const touchstone::TextLines& lines, const TableLayout& layout,
                    const touchstone::NumberFormat& format, touchstone::Sweep& sweep,
                    const touchstone::ReadingPlan& plan = {},
                    const std::optional<TwoPortTable>& twoPort = std::nullopt);

// The separator a line tells, for a layout that leaves it open: ';', else
// ',', else a tab, else blanks.
char separatorOfLine(std::string_view line);

} // namespace formats
