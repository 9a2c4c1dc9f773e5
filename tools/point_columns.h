#pragma once

#include "tools/mode.h"

#include <complex>
#include <optional>
#include <string>
#include <vector>

// What a column is worked out from: the frequency (MHz), the reflection as
// shown there (against the system impedance) and the load's own, which every
// column of the impedance reads, so that those stay the load's own.
struct ColumnReading {
    double frequency;
    std::complex<double> gamma;
    LoadReflection load;
};

using ColumnValue = std::optional<double> (*)(const ColumnReading&);

// The columns of --columns LIST (comma separated, repeats allowed), in the
// order given. Throws UsageError for an unknown or empty name.
std::vector<ColumnValue> parseColumns(const std::string& list);

// The columns' values for one reading, tab separated, "-" for a value with
// no finite result; no line end.
std::string columnsText(const std::vector<ColumnValue>& columns, const ColumnReading& reading);
