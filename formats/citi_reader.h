#pragma once

#include "touchstone/number_format.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/sweep.h"
#include "touchstone/sweep_reader.h"
#include "touchstone/text_lines.h"

namespace formats {

// Reads a CITIfile's S[1,1]: the frequencies in hertz from its VAR_LIST (or
// SEG_LIST), and the S[1,1] block among the BEGIN ... END blocks, one per
// DATA line in their order, as RI pairs, MAGANGLE or DBANGLE pairs (angles in
// degrees), or MAG or DB alone (then the sweep has no phase). Hands the
// points to `consumer` in file order; throws touchstone::Error naming the
// line, and touchstone::ReadStopped once `plan.control` asks for a stop. A
// file of at least `plan.smallestShared` bytes has its frequency list and
// data read in pieces by `plan.threads` threads, with the same points and
// the same first error.
void readCitiReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                         touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan = {});

// The same into `sweep`, whose points are added to.
void readCitiSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep,
                   const touchstone::ReadingPlan& plan = {});

} // namespace formats
