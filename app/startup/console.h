#pragma once

#include <QString>

#include <cstdio>

namespace app {

// On Windows the program is a window program with no console of its own:
// what it answers on the command line goes to the console it was started
// from, unless its output was sent elsewhere. Nothing to do on other systems.
void useStartingConsole();

// Writes `text` to `stream` when that is a Windows console, as UTF-16 so that
// every character shows whatever the console's code page; false when
// `stream` goes anywhere else, which then takes bytes.
bool writeToConsole(std::FILE* stream, const QString& text);

} // namespace app
