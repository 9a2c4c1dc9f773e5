/*
 * Proposes a table layout from a few first lines. It settles the separator first, since all else
 * depends on the split, then decides whether line one is a header, and matches its names to
 * columns. What the names leave open is filled in from the first data row: the unit from the size
 * of the frequency, the kind of values from the number of columns.
 */
#include "table_guess.h"

#include "header_fields.h"
#include "table_reader.h"

#include "touchstone/number_rules.h"

#include <optional>

namespace formats {

namespace {

using touchstone::FrequencyUnit;

std::vector<std::string_view> splitFields(std::string_view line, char separator)
{
    if (separator != ' ')
        return header::fields(line, separator);
    return header::words(line);
}

// The name must be folded to lower case already. "hz" is part of the other three, so it has to be
// tried last: "freq(mhz)" would otherwise come out as Hz.
std::optional<FrequencyUnit> unitInName(const std::string& name)
{
    for (const auto& [word, unit] : {std::pair{"ghz", FrequencyUnit::GHz}, {"mhz", FrequencyUnit::MHz},
                                     {"khz", FrequencyUnit::KHz}, {"hz", FrequencyUnit::Hz}}) {
        if (name.find(word) != std::string::npos)
            return unit;
    }
    return std::nullopt;
}

// Hertz run to millions; a sweep given in MHz or GHz stays small.
FrequencyUnit unitOfValue(std::string_view field)
{
    touchstone::NumberFormat format;
    format.decimalSeparator = ',';
    format.thousandsSeparator = '\0';
    double value = 0.0;
    // 14000000 is taken as Hz and 14.1 as MHz; a field that is no number also ends as MHz.
    if (touchstone::parseNumber(field, format, value) == touchstone::NumberStatus::Ok && value >= 100000.0)
        return FrequencyUnit::Hz;
    return FrequencyUnit::MHz;
}

// A name matches whole or followed by a bracket, so "r" accepts "r(ohm)" and "r[ohm]" but not
// "return".
bool isNamed(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == candidate || name.rfind(std::string(candidate) + "(", 0) == 0
            || name.rfind(std::string(candidate) + "[", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

TableLayout guessTableLayout(const std::vector<std::string>& lines)
{
    TableLayout layout;
    if (lines.empty())
        return layout;
    // A title may have no separator: the first line with one tells.
    layout.separator = ' ';
    for (const std::string& line : lines) {
        // When no line has a separator, the loop ends with the blank in place.
        layout.separator = separatorOfLine(line);
        if (layout.separator != ' ')
            break;
    }
    const std::vector<std::string_view> first = splitFields(lines[0], layout.separator);
    // A first line that is not a row of numbers counts as the header. The sample row is then the
    // second line, or empty if there is none, so its size must be checked before use.
    const bool hasHeader = !header::isNumberRow(first);
    const std::vector<std::string_view> row
        = hasHeader ? (lines.size() > 1 ? splitFields(lines[1], layout.separator) : std::vector<std::string_view>())
                    : first;
    // Columns count from 1, which leaves 0 for not found.
    int frequency = 0, resistance = 0, reactance = 0, real = 0, imaginary = 0, swr = 0;
    if (hasHeader) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            const std::string name = header::folded(first[i]);
            const int column = int(i) + 1;
            // The first column of a kind is kept; later ones with the same name are ignored.
            const auto take = [column](int& found) {
                if (found == 0)
                    found = column;
            };
            if (name.rfind("freq", 0) == 0 || isNamed(name, {"f", "hz", "khz", "mhz", "ghz"})) {
                take(frequency);
                // Only the column just taken sets the unit, so a second frequency column cannot
                // change it. The name's unit goes before the guess from the value.
                if (frequency == column)
                    layout.unit = unitInName(name).value_or(row.size() > i ? unitOfValue(row[i]) : FrequencyUnit::MHz);
            } else if (isNamed(name, {"swr", "vswr"})) {
                take(swr);
            } else if (isNamed(name, {"r", "rs", "resistance"})) {
                take(resistance);
            } else if (isNamed(name, {"x", "xs", "reactance"})) {
                take(reactance);
            } else if (isNamed(name, {"re", "real", "re(s11)", "s11re", "reals11"})) {
                take(real);
            } else if (isNamed(name, {"im", "imag", "imaginary", "im(s11)", "s11im", "imags11"})) {
                take(imaginary);
            }
        }
    }
    layout.frequencyColumn = frequency != 0 ? frequency : 1;
    if (frequency == 0)
        layout.unit = row.empty() ? FrequencyUnit::MHz : unitOfValue(row[0]);
    // A pair counts only when both halves were found, and R and X go before the others: "Freq(MHz)
    // R X SWR" gives columns 1, 2 and 3, with SWR left aside. If nothing matches, the layout keeps
    // the values it was created with.
    if (resistance != 0 && reactance != 0) {
        layout.firstColumn = resistance;
        layout.secondColumn = reactance;
    } else if (real != 0 && imaginary != 0) {
        layout.values = TableValues::RealImaginary;
        layout.firstColumn = real;
        layout.secondColumn = imaginary;
    } else if (swr != 0 || row.size() == 2) {
        layout.values = TableValues::Swr;
        // Without an SWR name this is a row of two fields, the second being the SWR.
        layout.firstColumn = swr != 0 ? swr : 2;
    }
    return layout;
}

} // namespace formats
