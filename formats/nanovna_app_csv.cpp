/*
 * Recognises a row by its count of semicolon separated numbers and sets out its columns, S22's
 * being derived from S11's.
 */
#include "nanovna_app_csv.h"

#include "header_fields.h"

namespace formats {

std::optional<TableLayout> nanoVnaAppCsvLayout(std::string_view firstLine, std::size_t lineNumber)
{
    // S11 alone, or with the other parameters after it.
    if (!header::isNumberRow(header::fields(firstLine, ';'), {3, 5, 7, 9}))
        return std::nullopt;
    TableLayout layout;
    layout.unit = touchstone::FrequencyUnit::Hz;
    layout.values = TableValues::RealImaginary;
    layout.separator = ';';
    layout.skip = lineNumber - 1;
    return layout;
}

bool nanoVnaAppRowHoldsS22(std::string_view firstLine)
{
    return header::isNumberRow(header::fields(firstLine, ';'), {9});
}

TableLayout nanoVnaAppS22Layout(const TableLayout& s11)
{
    TableLayout s22 = s11;
    // Columns count from 1: frequency in 1, then pairs from 2, 4, 6 and 8.
    s22.firstColumn = 8;
    s22.secondColumn = 9;
    return s22;
}

} // namespace formats
