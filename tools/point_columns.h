#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

// What a column is worked out from: the frequency (MHz) and the reflection
// there against `referenceResistance` ohms.
struct ColumnReading {
    double frequency;
    std::complex<double> gamma;
    double referenceResistance;
};

using ColumnValue = std::optional<double> (*)(const ColumnReading&);

// The columns of --columns LIST (comma separated, repeats allowed), in the
// order given. Throws UsageError for an unknown or empty name.
std::vector<ColumnValue> parseColumns(const std::string& list);

// The columns' values for one reading, tab separated, "-" for a value with
// no finite result; no line end.
std::string columnsText(const std::vector<ColumnValue>& columns, const ColumnReading& reading);
