#pragma once

#include <string>
#include <vector>

// What the companion needs of the system, one branch per platform.

// The program's arguments in UTF-8, whatever the system's code page; on
// Windows they are read as the wide strings the system keeps.
std::vector<std::string> utf8Arguments(int argc, char* argv[]);

// Standard output and error carry the same bytes on every system: UTF-8,
// "\n" line ends.
void useUtf8BinaryOutput();
