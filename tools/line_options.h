#pragma once

#include "tools/mode.h"

#include <memory>

struct Options;

// --line LINE (any number, applied in the order given) and --z0 R: the
// points are handed on to `mode` with the feed lines taken out or put in and
// the reflection against R ohms, exactly as the window shows them; points
// the arithmetic cannot take are left out. Without either option `mode` is
// returned as it is, so the output stays byte for byte what it was. Throws
// UsageError naming the bad argument and its bad part.
std::unique_ptr<Mode> throughLines(const Options& options, std::unique_ptr<Mode> mode);
