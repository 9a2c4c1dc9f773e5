#pragma once

#include "tools/mode.h"

#include <string>

struct Options;

// Whether the mode named by its option is one of the time-domain ones, so
// that --vf, --window, --mode and --feet may go with it.
bool modeIsTimeDomain(const std::string& mode);

// --tdr: the file's sweep over time, one line per sample: ns, distance,
// impulse, step, ohms. --tdr-peaks N: its N largest reflections by distance.
std::unique_ptr<Mode> makeTdrMode(const Options& options);
std::unique_ptr<Mode> makeTdrPeaksMode(const Options& options);
