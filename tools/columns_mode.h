#pragma once

#include "tools/mode.h"

struct Options;

// --columns LIST: the chosen quantities of each point, tab separated, "-"
// where a quantity has no finite value; with --all also the points the VSWR
// rule leaves out; with --reference also the differences to the reference
// at each point's frequency. Throws UsageError for an unknown or missing
// column.
std::unique_ptr<Mode> makeColumnsMode(const Options& options);
