#pragma once

#include "tools/mode.h"

struct Options;

// --average: the FILEs' average (rf::averageOfSweeps) as a Touchstone file,
// at the first FILE's frequencies. Nothing is printed when a FILE cannot
// be read whole: an average of the others would pass for the one asked for.
std::unique_ptr<Mode> makeAverageMode(const Options& options);
