#pragma once

#include "touchstone/parallel_reader.h"
#include "touchstone/sweep.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

namespace formats {

// Reads AntScope2's .asd file: JSON, an object whose "Measurements" array
// holds objects {"fq": MHz, "r": ohms, "x": ohms}; other keys, there or
// beside them, are passed over. Hands the points to `consumer` in file
// order; throws touchstone::Error naming the line, and
// touchstone::ReadStopped once `plan.control` asks for a stop. In a file of
// at least `plan.smallestShared` bytes, measurements that start their lines
// are read in pieces by `plan.threads` threads, with the same points and the
// same first error.
void readAsdReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan = {});

// The same into `sweep`, whose points are added to.
void readAsdSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep,
                  const touchstone::ReadingPlan& plan = {});

} // namespace formats
