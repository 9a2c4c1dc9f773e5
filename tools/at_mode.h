#pragma once

#include "tools/mode.h"

struct Options;

// --at MHZ[,MHZ...]: per frequency in the order given, one line per file:
// the reflection interpolated there as VSWR, return loss, R and X.
std::unique_ptr<Mode> makeAtMode(const Options& options);
