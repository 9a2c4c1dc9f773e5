#pragma once

#include "tools/mode.h"

struct Options;

// --figures: the curve's key figures, one tab-separated line each.
std::unique_ptr<Mode> makeFiguresMode(const Options& options);
