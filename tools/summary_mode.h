#pragma once

#include "tools/mode.h"

struct Options;

// --summary: one line with the count, the first and last frequency and the
// lowest and highest VSWR of the accepted points.
std::unique_ptr<Mode> makeSummaryMode(const Options& options);
