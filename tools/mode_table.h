#pragma once

#include "tools/mode.h"

struct Options;

// A mode as the command line names it.
struct ModeEntry {
    const char* option;
    bool takesValue;
    std::unique_ptr<Mode> (*make)(const Options&);
};

// The entry of the mode `options` asks for.
const ModeEntry& chosenMode(const Options& options);
