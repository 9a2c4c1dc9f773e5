/*
 * Recognises a three-column table by its header, with either separator, and takes the frequency
 * unit from the first name.
 */
#include "antscope_csv.h"

#include "header_fields.h"

namespace formats {

std::optional<TableLayout> antScopeCsvLayout(std::string_view firstLine, std::size_t lineNumber)
{
    if (!firstLine.empty() && firstLine[0] == '#')
        firstLine.remove_prefix(1);
    for (const char separator : {';', ','}) {
        const std::vector<std::string_view> names = header::fields(firstLine, separator);
        if (names.size() != 3 || header::folded(names[1]) != "r" || header::folded(names[2]) != "x")
            continue;
        const std::optional<touchstone::FrequencyUnit> unit
            = unitNamed(header::frequencyUnitWord(header::folded(names[0])));
        // The other two names have matched by now, so an unknown unit settles the matter and no
        // further separator is tried.
        if (!unit)
            return std::nullopt;
        TableLayout layout;
        layout.unit = *unit;
        layout.skip = lineNumber;
        return layout;
    }
    return std::nullopt;
}

} // namespace formats
