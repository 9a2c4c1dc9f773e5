#pragma once

#include <QString>

#include <optional>
#include <string>

namespace app {

// A number typed into a field: blanks around it ignored, "." or the user's
// decimal separator as the decimal point, no grouping. None for anything
// else, and for a number that is not finite.
std::optional<double> typedNumber(const QString& text, char decimalSeparator);

// The fewest digits that read back to `value`, with the user's separator.
QString typedText(double value, char decimalSeparator);

// A refused field's message: `rule` ("the length must be a number, 0 or
// more") as a sentence, with what was typed.
QString refusalText(const std::string& rule, const QString& typed);

} // namespace app
