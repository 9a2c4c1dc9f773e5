/*
 * Cuts a line into fields or words and tells whether they are numbers or a frequency heading. The
 * cutting functions return views into the caller's line, so its text must outlive them, while the
 * folding ones return strings of their own. Number rows can be tested from either way of cutting;
 * the unit is looked for in a field already folded.
 */
#include "header_fields.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/number_rules.h"

#include <algorithm>

namespace formats::header {

std::vector<std::string_view> fields(std::string_view line, char separator)
{
    std::vector<std::string_view> result;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find(separator, begin);
        result.push_back(touchstone::data::trimmed(line.substr(begin, end == std::string_view::npos ? end : end - begin)));
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    // "1;2;" gives two fields. Just one empty field is dropped, so "1;2;;" gives three, and an
    // empty line keeps its single empty field.
    if (result.size() > 1 && result.back().empty())
        result.pop_back();
    return result;
}

std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > begin)
            result.push_back(line.substr(begin, i - begin));
    }
    return result;
}

bool isNumber(std::string_view field)
{
    // With the comma as decimal separator "14,2" counts as a number. The parsed value is dropped;
    // only the status matters.
    touchstone::NumberFormat format;
    format.decimalSeparator = ',';
    format.thousandsSeparator = '\0';
    double value = 0.0;
    return touchstone::parseNumber(field, format, value) == touchstone::NumberStatus::Ok;
}

bool isNumberRow(const std::vector<std::string_view>& row, std::initializer_list<std::size_t> counts)
{
    if (counts.size() != 0 && std::find(counts.begin(), counts.end(), row.size()) == counts.end())
        return false;
    // True for an empty row too when no counts are given, so a caller that needs fields must ask
    // for a size.
    return std::all_of(row.begin(), row.end(), isNumber);
}

std::string folded(std::string_view field)
{
    std::string result;
    for (const char c : field) {
        if (c != ' ' && c != '\t')
            result += touchstone::asciiLower(c);
    }
    return result;
}

std::string frequencyUnitWord(const std::string& foldedField)
{
    const std::string prefix = "frequency(";
    if (foldedField.size() <= prefix.size() || foldedField.compare(0, prefix.size(), prefix) != 0
        || foldedField.back() != ')')
        return {};
    // In "frequency(mhz)" the prefix takes 10 of 14 characters and the parenthesis one, leaving 3
    // from index 10: "mhz".
    return foldedField.substr(prefix.size(), foldedField.size() - prefix.size() - 1);
}

} // namespace formats::header
