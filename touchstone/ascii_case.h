#pragma once

#include <string_view>

namespace touchstone {

// Touchstone words and "Inf"/"Nan" are ASCII and case-insensitive; these
// avoid the locale-dependent <cctype> functions.
inline char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix)
{
    if (text.size() < lowerCasePrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerCasePrefix.size(); ++i) {
        if (asciiLower(text[i]) != lowerCasePrefix[i])
            return false;
    }
    return true;
}

inline bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseWord)
{
    return text.size() == lowerCaseWord.size() && startsWithIgnoringCase(text, lowerCaseWord);
}

} // namespace touchstone
