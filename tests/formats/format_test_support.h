#pragma once

#include "formats/any_format_reader.h"
#include "formats/file_format.h"
#include "touchstone/sweep.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <complex>
#include <filesystem>
#include <optional>
#include <string>

namespace formats::testing {

// What reading a file gave: its points, what it was read as, and the first
// error with its line.
struct Outcome {
    touchstone::Sweep sweep;
    std::optional<FileFormat> format;
    std::string error;
    std::size_t errorLine = 0;
};

inline Outcome readText(const touchstone::TextLines& lines, const std::optional<TableLayout>& table = std::nullopt,
                        const touchstone::ReadingPlan& plan = {}, const touchstone::NumberFormat& format = {})
{
    Outcome outcome;
    try {
        outcome.format = readAnySweep(lines, format, 1, outcome.sweep, plan, table);
    } catch (const touchstone::Error& error) {
        outcome.error = error.what();
        outcome.errorLine = error.line();
    }
    return outcome;
}

inline Outcome readBytes(const std::string& bytes, const std::string& name,
                         const std::optional<TableLayout>& table = std::nullopt,
                         const touchstone::ReadingPlan& plan = {})
{
    return readText(touchstone::TextLines::fromBytes(bytes, name), table, plan);
}

// The impedance a reflection stands for, written the plain way round.
inline std::complex<double> impedanceOf(std::complex<double> gamma, double reference = 50.0)
{
    return reference * (1.0 + gamma) / (1.0 - gamma);
}

} // namespace formats::testing
