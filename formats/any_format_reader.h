#pragma once

#include "file_format.h"
#include "table_layout.h"

#include "touchstone/number_format.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/sweep.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <optional>

namespace formats {

// A table whose columns nobody has named: the first line that is not empty
// is the error's line.
class UnknownTable : public touchstone::Error {
public:
    using touchstone::Error::Error;
};

// Reads the file as what detectFormat() finds it to be, or, given `table`,
// as a table of that layout, and hands its points to `consumer` in file
// order as the Touchstone reader does (`port` is for Touchstone files; the
// others hold S11 alone). Throws as the Touchstone reader does, and
// UnknownTable for a table without `table`. Returns what it read the file as.
FileFormat readAnyReflections(const touchstone::TextLines& lines, const touchstone::NumberFormat& format, int port,
                              const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts,
                              const touchstone::ReadingPlan& plan,
                              const std::optional<TableLayout>& table = std::nullopt);

// The same into `sweep`, which is emptied first; after an error it holds
// what was read before it.
FileFormat readAnySweep(const touchstone::TextLines& lines, const touchstone::NumberFormat& format, int port,
                        touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan,
                        const std::optional<TableLayout>& table = std::nullopt);

} // namespace formats
