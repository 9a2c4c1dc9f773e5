#pragma once

#include "tools/mode.h"

struct Options;

// The plain output: one line per accepted point, MHz and VSWR.
std::unique_ptr<Mode> makePointsMode(const Options& options);
