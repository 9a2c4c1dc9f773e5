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
    // With --reference, the file beside the reference at the frequency, each
    // against the same resistance (the reference's not finite where it does
    // not reach): as shown, and as the load's own for the impedance's
    // differences. The file as the difference takes it (rf::CurveDifference:
    // where it repeats a frequency, the first point there).
    struct Side {
        std::complex<double> gamma;
        std::complex<double> reference;
        double resistance;
    };
    struct Compared {
        Side shown;
        Side load;
    };
    std::optional<Compared> compared = std::nullopt;
};

using ColumnValue = std::optional<double> (*)(const ColumnReading&);

// The columns of --columns LIST (comma separated, repeats allowed), in the
// order given. Throws UsageError for an unknown or empty name, and for a
// difference column without a reference.
std::vector<ColumnValue> parseColumns(const std::string& list, bool withReference);

// The columns' values for one reading, tab separated, "-" for a value with
// no finite result; no line end.
std::string columnsText(const std::vector<ColumnValue>& columns, const ColumnReading& reading);
