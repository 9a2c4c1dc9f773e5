#pragma once

#include "touchstone/parallel_reader.h"
#include "touchstone/sweep.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

namespace formats {

// Reads NEC-2 output (nec2c's, 4nec2's): one point per frequency block, at
// the block's "FREQUENCY : 1.4000E+01 MHz" (or "FREQUENCY= ..."), from the
// first row under its ANTENNA INPUT PARAMETERS (TAG SEG Vre Vim Ire Iim Zre
// Zim ...), the impedance of the first source against 50 ohm. Hands the
// points to `consumer` in file order; throws touchstone::Error naming the
// line, and touchstone::ReadStopped once `control` asks for a stop.
void readNecReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, touchstone::ReadControl* control = nullptr);

// Whether a trimmed line is a frequency block's "FREQUENCY : ..." line.
bool isNecFrequencyLine(std::string_view line);

} // namespace formats
