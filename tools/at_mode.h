#pragma once

#include "tools/mode.h"

struct Options;

// --at MHZ[,MHZ...]: per frequency in the order given, one line per file:
// the reflection interpolated there as VSWR, return loss, R and X, or as the
// columns of a --columns LIST given with it.
std::unique_ptr<Mode> makeAtMode(const Options& options);
