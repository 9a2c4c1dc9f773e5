#pragma once

#include "tools/mode.h"

struct Options;

// --match MHZ: every L-network that matches the file's load at MHZ (S11
// interpolated as --at reads it) to the resistance it is shown against, one
// line each; "matched" when none is needed.
std::unique_ptr<Mode> makeMatchMode(const Options& options);
