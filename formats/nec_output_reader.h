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
// line, and touchstone::ReadStopped once `plan.control` asks for a stop. A
// file of at least `plan.smallestShared` bytes is read in pieces by
// `plan.threads` threads, with the same points and the same first error.
void readNecReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan = {});

// The same into `sweep`, whose points are added to.
void readNecSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep,
                  const touchstone::ReadingPlan& plan = {});

// Whether a trimmed line is a frequency block's "FREQUENCY : ..." line.
bool isNecFrequencyLine(std::string_view line);

} // namespace formats
