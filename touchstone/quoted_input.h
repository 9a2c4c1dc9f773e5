#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace touchstone {

// How a message quotes a piece of a file: in double quotes, at most its first
// 60 characters followed by "…", with control characters, invisible ones (a
// byte-order mark, zero-width and direction marks) and bytes that are not
// UTF-8 written out ("\0", "\t", "\x1B", "\u0085", "\uFEFF", "\xE5"). Whatever
// the file holds, the message stays short, whole and readable.
std::string quotedInput(std::string_view input);

// The same escapes for a whole text, such as a file name, without quotes and
// never cut.
std::string shownText(std::string_view text);

// A path as messages show it: the same escapes, with the system's own
// separators (Windows users know their paths by '\\').
std::string shownPath(const std::filesystem::path& path);

} // namespace touchstone
