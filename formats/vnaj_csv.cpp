/*
 * Recognises a CSV header whose second column is the return loss in dB, and makes a layout that
 * takes the frequency from column 1 and R and X from wherever the header first names them.
 */
#include "vnaj_csv.h"

#include "header_fields.h"

namespace formats {

std::optional<TableLayout> vnaJCsvLayout(std::string_view firstLine, std::size_t lineNumber)
{
    const std::vector<std::string_view> names = header::fields(firstLine, ',');
    if (names.size() < 3 || header::folded(names[1]) != "returnloss(db)")
        return std::nullopt;
    const std::optional<touchstone::FrequencyUnit> unit = unitNamed(header::frequencyUnitWord(header::folded(names[0])));
    int rs = 0;
    int xs = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = header::folded(names[i]);
        if (name == "rs" && rs == 0)
            rs = int(i) + 1;
        if (name == "xs" && xs == 0)
            xs = int(i) + 1;
    }
    if (!unit || rs == 0 || xs == 0)
        return std::nullopt;
    TableLayout layout;
    layout.unit = *unit;
    layout.firstColumn = rs;
    layout.secondColumn = xs;
    layout.separator = ',';
    layout.skip = lineNumber;
    return layout;
}

} // namespace formats
