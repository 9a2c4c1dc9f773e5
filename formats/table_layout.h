#pragma once

#include "touchstone/option_line.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace formats {

// What a table's value columns hold: R and X in ohms, S11 as real and
// imaginary part, or the SWR alone.
enum class TableValues { ResistanceReactance, RealImaginary, Swr };

// Where a table keeps its numbers. Columns count from 1.
struct TableLayout {
    int frequencyColumn = 1;
    touchstone::FrequencyUnit unit = touchstone::FrequencyUnit::MHz;
    TableValues values = TableValues::ResistanceReactance;
    int firstColumn = 2;  // R, re or SWR
    int secondColumn = 3; // X or im; none for SWR
    // ';', ',', '\t', or ' ' for runs of blanks and tabs; 0: the first line
    // that is not a comment tells (';', else ',', else a tab, else blanks).
    char separator = 0;
    // Lines passed over at the start; none: those before the first line whose
    // frequency starts like a number (a header).
    std::optional<std::size_t> skip;
    double referenceResistance = 50.0;

    bool operator==(const TableLayout& other) const;
    bool operator!=(const TableLayout& other) const { return !(*this == other); }
};

class LayoutError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads "f=1:MHz,r=2,x=3" (or re= and im=, or swr=; and optionally
// sep=comma|semicolon|tab|blank or one character, skip=N, z0=OHMS), keys and
// units in any case. Throws LayoutError telling what is wrong.
TableLayout parseTableLayout(const std::string& text);

// The same words back, so that parseTableLayout gives the layout again.
std::string tableLayoutText(const TableLayout& layout);

// "MHz" and so on.
std::string unitName(touchstone::FrequencyUnit unit);
std::optional<touchstone::FrequencyUnit> unitNamed(const std::string& name);

} // namespace formats
