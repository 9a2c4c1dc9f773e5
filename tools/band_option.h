#pragma once

#include "rf/band_plan.h"

#include <string>

struct Options;

// Whether the mode named by its option ("--figures") reads bands, so that
// --bands may go with it.
bool modeUsesBands(const std::string& mode);

// The plan --bands names: a preset's key (builtin, r1, r2, r3) or a band
// file; the built-in plan without --bands. Throws std::runtime_error naming
// the band file when it cannot be read.
rf::BandPlan chosenBandPlan(const Options& options);
