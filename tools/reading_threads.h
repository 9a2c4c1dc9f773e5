#pragma once

#include "touchstone/parallel_reader.h"

#include <string>

struct Options;

// The value of --threads: a whole number from 1 to 1024. Throws UsageError.
unsigned threadCount(const std::string& text);

// How the file is read: on the threads asked for, or one per core.
touchstone::ReadingPlan readingPlan(const Options& options);
