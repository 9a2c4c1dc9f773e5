#pragma once

#include "tools/mode.h"

struct Options;

// --band-table [--threshold T]: per band of the plan, one line per file
// whose points reach the band: the lowest VSWR in it, its frequency and the
// share of the band at or under T.
std::unique_ptr<Mode> makeBandTableMode(const Options& options);
