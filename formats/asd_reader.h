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
// touchstone::ReadStopped once `control` asks for a stop.
void readAsdReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, touchstone::ReadControl* control = nullptr);

} // namespace formats
