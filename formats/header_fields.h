#pragma once

#include <string>
#include <string_view>
#include <vector>

// Helpers for telling a table's layout from its first lines.
namespace formats::header {

// The fields of `line` between `separator`s, blanks around them dropped; a
// last empty field (a separator closing the line) is no field.
std::vector<std::string_view> fields(std::string_view line, char separator);

// The words of `line` between blanks and tabs, however many stand together.
std::vector<std::string_view> words(std::string_view line);

// A number as tables write it: "." or "," as the decimal point.
bool isNumber(std::string_view field);

// Every field a number, and `counts` of them (any count when empty).
bool isNumberRow(const std::vector<std::string_view>& row, std::initializer_list<std::size_t> counts = {});

// The field lowered, inner blanks dropped: "Return Loss(dB)" -> "returnloss(db)".
std::string folded(std::string_view field);

// For "frequency(mhz)" and so on: the unit in the parentheses, lowered;
// empty when the field is no frequency with a unit.
std::string frequencyUnitWord(const std::string& foldedField);

} // namespace formats::header
