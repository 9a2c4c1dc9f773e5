/*
 * Recognises a table without a header by its first row and says which columns to read.
 */
#include "aim_csv.h"

#include "header_fields.h"

namespace formats {

std::optional<TableLayout> aimCsvLayout(std::string_view firstLine, std::size_t lineNumber)
{
    if (!header::isNumberRow(header::fields(firstLine, ','), {9}))
        return std::nullopt;
    TableLayout layout;
    layout.firstColumn = 3;
    layout.secondColumn = 4;
    layout.separator = ',';
    layout.skip = lineNumber - 1;
    return layout;
}

} // namespace formats
